#pragma once

#include <vector>

namespace Kavri {

// A std::vector that is stored as a plain array (T[]) instead of a list: use it for members that
// the save files hold as arrays, such as a fixed set of high scores.
template <typename T>
class StoredArray : public std::vector<T> {
public:
    using std::vector<T>::vector;
};

} // namespace Kavri
