#include <tarnel/output.hpp>

namespace tarnel {

// Out of line: the class's one home, for its type information.
Output::~Output() = default;

}  // namespace tarnel
