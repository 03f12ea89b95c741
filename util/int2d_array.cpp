/*
 * Keeps a grid of ints in one vector, with cell (row, col) at col + row * x. Operations turn their
 * shape either into a contiguous run, checked at its two ends, or into flat positions worked out
 * cell by cell. The checks test the flat position, not the row and column separately. Shuffles
 * draw from the platform's random source and swap cells in place, so they keep the same set of
 * values.
 */
#include "util/int2d_array.h"

#include <stdexcept>
#include <utility>

#include "platform/random.h"

namespace Quillon {

namespace {
// Runs while the members are being initialised, so a negative side throws before it can reach the
// vector as a huge unsigned size.
int Area(int width, int height) {
    if (width < 0 || height < 0) throw std::out_of_range("Int2dArray: negative size");
    return width * height;
}
}  // namespace

// Members are initialised in the order the class declares them, so `length` is ready when `m` is
// built from it. Moving `m` above `length` in the class would break the constructors.
Int2dArray::Int2dArray(int width, int height)
    : length(Area(width, height)), x(width), y(height), m(length, 0) {}

Int2dArray::Int2dArray(int width, int height, int fillValue)
    : length(Area(width, height)), x(width), y(height), m(length, fillValue) {}

Int2dArray::Int2dArray(int width, int height, int startingValue, const FillOp& operation)
    : length(Area(width, height)), x(width), y(height), m(length, 0) {
    int v = startingValue;
    for (int i = 0; i < length; ++i) {
        // The cell is stored before the operation runs: a start of 5 with an operation that adds 2
        // fills 5, 7, 9. An empty operation leaves every cell at the starting value.
        m[i] = v;
        if (operation) operation(v);
    }
}

void Int2dArray::Check(int index) const {
    if (index < 0 || index >= length)
        throw std::out_of_range("Int2dArray: index " + std::to_string(index) + " outside [0, " +
                                std::to_string(length) + ")");
}

void Int2dArray::CheckRun(int start, int size) const {
    if (size < 0) throw std::out_of_range("Int2dArray: negative run size");
    // An empty run has no last element to check. Returning here also lets SetAll and ShuffleAll
    // accept a grid without cells.
    if (size == 0) return;
    Check(start);
    // The run is contiguous, so if both ends are inside, everything between them is too.
    Check(start + size - 1);
}

int& Int2dArray::operator[](int index) {
    Check(index);
    return m[index];
}

int Int2dArray::operator[](int index) const {
    Check(index);
    return m[index];
}

int& Int2dArray::operator()(int row, int col) {
    // In a grid 4 columns wide, row 2 and column 1 give 1 + 2 * 4 = 9.
    return (*this)[col + row * x];
}
int Int2dArray::operator()(int row, int col) const {
    return (*this)[col + row * x];
}

// Reads without checking, so callers must pass positions already known to be inside the array.
std::vector<int> Int2dArray::Collect(const std::vector<int>& positions) const {
    std::vector<int> out;
    out.reserve(positions.size());
    for (int p : positions) out.push_back(m[p]);
    return out;
}

std::vector<int> Int2dArray::Get(int start, int size) const {
    CheckRun(start, size);
    return std::vector<int>(m.begin() + start, m.begin() + start + size);
}

std::vector<int> Int2dArray::GetSegment(int start, int size) const {
    return Get(start, size);
}

std::vector<int> Int2dArray::GetRow(int row) const {
    return Get(row * x, x);
}

std::vector<int> Int2dArray::GetCol(int col) const {
    std::vector<int> pos;
    for (int r = 0; r < y; ++r) {
        Check(col + r * x);
        pos.push_back(col + r * x);
    }
    return Collect(pos);
}

std::vector<int> Int2dArray::DiagonalPositions(int row, int col, Direction vertical,
                                               Direction horizontal) const {
    // One row down is +x and one column right is +1, so at width 4 Down-Right steps by 5 and
    // Up-Right by -3. A vertical value other than Down counts as up, and a horizontal value other
    // than Right as left.
    int step = (vertical == Down ? x : -x) + (horizontal == Right ? 1 : -1);
    std::vector<int> pos;
    // The flat bounds end the walk: on a 3 by 3 grid, Down-Right from (0, 0) visits 0, 4 and 8 and
    // stops at 12. A start outside those bounds gives an empty list rather than an exception.
    for (int p = col + row * x; p >= 0 && p < length; p += step) {
        pos.push_back(p);
        // Without this a step of 0 would never leave the start cell and the list would grow
        // without end.
        if (step == 0) break;
    }
    return pos;
}

std::vector<int> Int2dArray::GetDiagonal(int row, int col, int /*value*/, Direction vertical,
                                         Direction horizontal) const {
    return Collect(DiagonalPositions(row, col, vertical, horizontal));
}

std::vector<int> Int2dArray::RectPositions(int col, int row, int width, int height) const {
    if (width < 0 || height < 0) throw std::out_of_range("Int2dArray: negative rectangle size");
    std::vector<int> pos;
    pos.reserve(static_cast<size_t>(width) * height);
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            int p = (col + j) + (row + i) * x;
            // Each position is checked as the list is built, so a caller gets either a complete
            // list or an exception.
            Check(p);
            pos.push_back(p);
        }
    return pos;
}

std::vector<int> Int2dArray::GetRect1d(int col, int row, int width, int height) const {
    return Collect(RectPositions(col, row, width, height));
}

std::vector<std::vector<int>> Int2dArray::GetRect2d(int col, int row, int width, int height) const {
    std::vector<int> flat = GetRect1d(col, row, width, height);
    std::vector<std::vector<int>> out(height);
    for (int i = 0; i < height; ++i)
        out[i].assign(flat.begin() + i * width, flat.begin() + (i + 1) * width);
    return out;
}

void Int2dArray::Set(int start, int size, int value) {
    CheckRun(start, size);
    for (int i = start; i < start + size; ++i) m[i] = value;
}

void Int2dArray::SetAll(int value) {
    Set(0, length, value);
}
void Int2dArray::SetSegment(int start, int size, int value) {
    Set(start, size, value);
}
void Int2dArray::SetRow(int row, int value) {
    Set(row * x, x, value);
}

void Int2dArray::SetCol(int col, int value) {
    // The checks take a pass of their own; merged with the writes, they could throw halfway down
    // the column.
    for (int r = 0; r < y; ++r) Check(col + r * x);
    for (int r = 0; r < y; ++r) m[col + r * x] = value;
}

void Int2dArray::SetDiagonal(int row, int col, int value, Direction vertical,
                             Direction horizontal) {
    for (int p : DiagonalPositions(row, col, vertical, horizontal)) m[p] = value;
}

void Int2dArray::SetRect(int col, int row, int width, int height, int value) {
    // The whole list is built before the first write, so a rectangle that does not fit changes
    // nothing.
    for (int p : RectPositions(col, row, width, height)) m[p] = value;
}

void Int2dArray::Shuffle(int start, int size) {
    CheckRun(start, size);
    for (int i = start; i < start + size; ++i) {
        // The upper end is exclusive, and the partner comes from the whole run, so a cell may be
        // swapped with itself or moved more than once.
        int j = wx::Random::Range(start, start + size);
        std::swap(m[i], m[j]);
    }
}

void Int2dArray::ShuffleAll() {
    Shuffle(0, length);
}
void Int2dArray::ShuffleSegment(int start, int size) {
    Shuffle(start, size);
}
void Int2dArray::ShuffleRow(int row) {
    Shuffle(row * x, x);
}

void Int2dArray::ShuffleCol(int col) {
    for (int r = 0; r < y; ++r) Check(col + r * x);
    for (int i = 0; i < y; ++i) {
        // Draws a row and not a flat position, which keeps both sides of the swap in this column.
        int r = wx::Random::Range(0, y);
        std::swap(m[col + i * x], m[col + r * x]);
    }
}

void Int2dArray::ShuffleDiagonal(int row, int col, Direction vertical, Direction horizontal) {
    std::vector<int> pos = DiagonalPositions(row, col, vertical, horizontal);
    int n = static_cast<int>(pos.size());
    for (int k = 0; k < n; ++k) {
        // Both k and b index the list of positions, and `pos` maps them to grid cells, so values
        // move only along the diagonal.
        int b = wx::Random::Range(0, n);
        std::swap(m[pos[k]], m[pos[b]]);
    }
}

void Int2dArray::ShuffleRect(int row, int col, int height, int width) {
    // The returned list is dropped, and the swaps below rely on the check to index `m` directly.
    // The arguments change order because RectPositions takes column and width first.
    RectPositions(col, row, width, height);  // checks every cell first
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // Row and column offsets are drawn separately, so the partner can be any cell of the
            // rectangle.
            int b = wx::Random::Range(0, height);
            int d = wx::Random::Range(0, width);
            std::swap(m[(col + j) + (row + i) * x], m[(col + d) + (row + b) * x]);
        }
}

std::string Int2dArray::Stringify1Line() const {
    std::string s;
    for (int v : m) s += std::to_string(v) + " ";
    return s;
}

std::string Int2dArray::Stringify() const {
    std::string s;
    for (int r = 0; r < y; ++r) {
        // A space follows each number, so a line ends in a space before its newline.
        for (int c = 0; c < x; ++c) s += std::to_string(m[c + r * x]) + " ";
        s += "\n";
    }
    return s;
}

}  // namespace Quillon
