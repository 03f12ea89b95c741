#pragma once
// A grid of integers kept row by row in one flat array, with bulk reads, fills and in-place
// shuffles of segments, rows, columns, diagonals and rectangles.
//
// Every flat position an operation touches is checked before anything is written: a position
// outside the grid throws std::out_of_range and leaves the grid as it was.
#include <functional>
#include <string>
#include <vector>

namespace Quillon {

class Int2dArray {
public:
    enum Direction { Left = 0, Right = 1, Up = 2, Down = 3 };
    using FillOp = std::function<void(int&)>;

    int length = 0;
    int x = 0;  // width: number of columns
    int y = 0;  // height: number of rows
    std::vector<int> m;

    Int2dArray(int width, int height);
    Int2dArray(int width, int height, int fillValue);
    // Cell i gets the running value, then `operation` advances it (called once per cell).
    Int2dArray(int width, int height, int startingValue, const FillOp& operation);

    // By flat position.
    int& operator[](int index);
    int operator[](int index) const;
    // By (row, column).
    int& operator()(int row, int col);
    int operator()(int row, int col) const;

    std::vector<int> Get(int start, int size) const;
    std::vector<int> GetSegment(int start, int size) const;
    std::vector<int> GetRow(int row) const;
    std::vector<int> GetCol(int col) const;
    // `value` is accepted for symmetry with SetDiagonal and not used.
    std::vector<int> GetDiagonal(int row, int col, int value, Direction vertical,
                                 Direction horizontal) const;
    std::vector<int> GetRect1d(int col, int row, int width, int height) const;
    std::vector<std::vector<int>> GetRect2d(int col, int row, int width, int height) const;

    void Set(int start, int size, int value);
    void SetAll(int value);
    void SetSegment(int start, int size, int value);
    void SetRow(int row, int value);
    void SetCol(int col, int value);
    void SetDiagonal(int row, int col, int value, Direction vertical, Direction horizontal);
    void SetRect(int col, int row, int width, int height, int value);

    void Shuffle(int start, int size);
    void ShuffleAll();
    void ShuffleSegment(int start, int size);
    void ShuffleRow(int row);
    void ShuffleCol(int col);
    void ShuffleDiagonal(int row, int col, Direction vertical, Direction horizontal);
    // Note the order: (row, col, height, width).
    void ShuffleRect(int row, int col, int height, int width);

    std::string Stringify1Line() const;
    std::string Stringify() const;

    // The flat positions of a diagonal walk from (row, col), in walk order. On a grid one
    // cell wide, Down-Left and Up-Right have a step of 0: that diagonal is the start cell alone.
    std::vector<int> DiagonalPositions(int row, int col, Direction vertical,
                                       Direction horizontal) const;

private:
    void Check(int index) const;
    void CheckRun(int start, int size) const;
    std::vector<int> RectPositions(int col, int row, int width, int height) const;
    std::vector<int> Collect(const std::vector<int>& positions) const;
};

}  // namespace Quillon
