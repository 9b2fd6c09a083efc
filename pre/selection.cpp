/*
 * Applies the model's current EditOperation to elements chosen by direction mode or by number
 * list, or to nodes, through a SelectionHost that checks, applies, reports deletions and repaints.
 * Operation 2 deletes elements directly through the model helpers with no check. The other element
 * operations first pass the whole chosen set to checkElements, then call applyToElement item by
 * item. Refused aborts with false and Stopped ends the run early.
 */
#include "pre/selection.h"

#include <cmath>
#include <cstdint>

#include "model/helpers.h"
#include "model/text_helpers.h"

namespace zulpre {

namespace {

// Direction is judged in model coordinates within 1e-5; any mode other than the two parallel ones
// matches every element.
bool parallelTo(const Bien::Phantu &e, int mode) {
  if (mode == kPickParallelX) return std::fabs(e.End1.Y - e.End2.Y) < 1e-5;
  if (mode == kPickParallelY) return std::fabs(e.End1.X - e.End2.X) < 1e-5;
  return true;
}

} // namespace

bool ApplyToChosenElements(Bien::Model &m, SelectionHost &host, int mode) {
  const int op = m.EditOperation;
  if (op == 2) {
    if (mode == kPickAll) {
      DeleteAllElements(m);
    } else {
      // The element moved into a freed slot is examined in its turn.
      int i = 1;
      // The count is re-read on each pass because every deletion shrinks it, and i does not
      // advance after a deletion.
      while (i <= m.ModelElementCount) {
        if (parallelTo(m.ModelElements[i], mode))
          DeleteElementMovingLast(m, i);
        else
          ++i;
      }
    }
    host.elementsDeleted();
    host.redraw();
    return true;
  }
  std::vector<int> chosen;
  for (int i = 1; i <= m.ModelElementCount; ++i)
    if (parallelTo(m.ModelElements[i], mode)) chosen.push_back(i);
  // The whole chosen set is checked before any item is applied, so a refusal here applies nothing.
  if (!host.checkElements(op, chosen)) return false;
  for (int i : chosen) {
    const ItemOutcome outcome = host.applyToElement(op, i);
    // A refusal returns false without a redraw; items applied before it stay applied.
    if (outcome == ItemOutcome::Refused) return false;
    if (outcome == ItemOutcome::Stopped) break;
  }
  host.redraw();
  return true;
}

bool ApplyToListedElements(Bien::Model &m, SelectionHost &host, const std::vector<int> &numbers) {
  const int op = m.EditOperation;
  if (op != 2) {
    std::vector<int> chosen;
    // Every element with the number is chosen, and a number listed twice is chosen twice.
    for (int number : numbers)
      for (int i = 1; i <= m.ModelElementCount; ++i)
        if (m.ModelElements[i].Number == number) chosen.push_back(i);
    if (!host.checkElements(op, chosen)) return false;
  }
  for (int number : numbers) {
    if (op == 2) {
      bool deleted = false;
      for (int i = 1; i <= m.ModelElementCount; ++i)
        if (m.ModelElements[i].Number == number) {
          DeleteElementMovingLast(m, i);
          deleted = true;
        }
      // The host hears of deletions once per listed number that removed at least one element.
      if (deleted) host.elementsDeleted();
    } else {
      for (int i = 1; i <= m.ModelElementCount; ++i) {
        if (m.ModelElements[i].Number != number) continue;
        const ItemOutcome outcome = host.applyToElement(op, i);
        if (outcome == ItemOutcome::Refused) return false;
        if (outcome == ItemOutcome::Stopped) {
          host.redraw();
          return true;
        }
      }
    }
    // Repaints after each listed number, not once at the end.
    host.redraw();
  }
  return true;
}

void ApplyToAllNodes(Bien::Model &m, SelectionHost &host) {
  const int op = m.EditOperation;
  // A refusal skips the remaining nodes but still repaints; Stopped is not treated apart from an
  // applied node.
  for (int i = 1; i <= m.ModelNodeCount; ++i)
    if (host.applyToNode(op, i) == ItemOutcome::Refused) break;
  host.redraw();
}

void ApplyToListedNodes(Bien::Model &m, SelectionHost &host, const std::vector<int> &numbers) {
  const int op = m.EditOperation;
  for (int number : numbers) {
    for (int i = 1; i <= m.ModelNodeCount; ++i)
      if (m.ModelNodes[i].Number == number && host.applyToNode(op, i) == ItemOutcome::Refused)
        return;
    host.redraw();
  }
}

TypedList ReadTypedList(std::string_view text, int capacity) {
  TypedList list;
  int commaItems = 0;
  const auto expanded = Bien::ExpandNumberListWithin(text, commaItems, capacity);
  const std::vector<std::string> items =
      expanded ? Thu_vien::SplitList(*expanded, ' ') : std::vector<std::string>();
  // A failed expansion or more items than capacity gives TooLong with no numbers at all.
  if (!expanded || static_cast<int>(items.size()) > capacity) {
    list.TooLong = true;
    return list;
  }
  for (const std::string &item : items) {
    // A signed decimal integer; the digits before the first other character.
    size_t k = 0;
    while (k < item.size() && item[k] == ' ') ++k;
    bool negative = false;
    if (k < item.size() && (item[k] == '+' || item[k] == '-')) negative = item[k++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; k < item.size() && item[k] >= '0' && item[k] <= '9'; ++k) {
      const int64_t next = value * 10 + (item[k] - '0');
      // "3000000000" stops before its tenth digit and reads as 300000000; INT32_MAX itself still
      // fits.
      if (next > INT32_MAX) break; // the digit that does not fit ends the number
      value = next;
      digits = true;
    }
    // An item without digits still takes a place, as 0, and is counted in BadItems, so the numbers
    // keep the positions of the items.
    if (!digits) {
      ++list.BadItems;
      list.Numbers.push_back(0);
      continue;
    }
    // Characters after the digits are ignored: "12a" reads as 12, and "-7" as -7.
    list.Numbers.push_back(static_cast<int>(negative ? -value : value));
  }
  return list;
}

} // namespace zulpre
