#pragma once
// Dimensions: distances measured between two nodes of the frame, kept in the
// model's DimensionTable (node indexes, in the order added, at most
// kMaxDimensions, no pair twice in either order) until they are cleared or
// another project is opened. Every redraw of the frame draws them on the
// view, and the printed frame carries them.
//
// The mark stands below the measured line: two extension lines, the
// dimension line with a dot at each end and the distance as text along it.
// The distance is measured between the nodes' world coordinates (along x
// when they lie on one horizontal, along y on one vertical, else straight)
// and shown as a magnitude with two decimals and thousands separators.
#include <string>

#include "platform/canvas.h"
#include "post/frame_painter.h"
#include "post/result_model.h"

namespace zulpost {

inline constexpr const char *kDimensionPresentText =
    "Khoảng cách đã có, bạn không thể đo được nữa !";
inline constexpr const char *kDimensionsFullText = "Không thể đo thêm kích thước.";

// The distance of nodes a and b (indexes) as shown.
std::string DimensionText(const ResultModel &model, int nodeA, int nodeB);

enum class DimensionAdded { Added, Present, Full, NotNodes };
// Appends the pair (a, b) to the table unless it is there in either order,
// the table is full, or a or b is no node index of the model; the table is
// unchanged then.
DimensionAdded AddDimensionEntry(ResultModel &model, int nodeA, int nodeB);
// Empties the table.
void ClearDimensions(ResultModel &model);

// The mark between two nodes on the view canvas (view mapping, yellow lines
// and dots, the text white in ".VnTime" 10 italic) and on paper (print
// mapping, black, ".VnArial" 9 italic, larger offsets and dots).
void DrawNodeDimension(zul::Canvas &canvas, const ResultModel &model, int nodeA, int nodeB);
void PrintNodeDimension(zul::Canvas &canvas, const ResultModel &model, int nodeA, int nodeB,
                        const PrintMapping &mapping);

} // namespace zulpost
