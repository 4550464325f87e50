#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

// The pictures a tree draws, each path once: first those its next frame
// draws, in the order it draws them, then those of its nodes that do not
// show yet (hidden, or at zero opacity: a visitor about to walk in, the sky
// of another hour). Found by drawing the tree with a renderer that only
// listens, so it is the same set whatever the nodes are; for the director to
// have a renderer get them ready ahead of the frames that show them.
std::vector<std::string> imagesToDraw(Node& root);

}  // namespace engine
