#pragma once

namespace engine {

// Where each line sits across a label's width.
enum class TextHAlignment { Left, Center, Right };

// Where the block of lines sits in a label's box when the box is taller.
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
