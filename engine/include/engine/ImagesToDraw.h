#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

// The pictures a tree draws, as its next frame would draw them: each path
// once, in the order first drawn, from the nodes that show (an invisible
// node or one at zero opacity draws none). Found by drawing the tree with a
// renderer that only listens, so it is the same set whatever the nodes are;
// for the director to have a renderer get them ready ahead of the frame that
// first shows them.
std::vector<std::string> imagesToDraw(Node& root);

}  // namespace engine
