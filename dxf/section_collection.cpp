#include "section_collection.h"

namespace zuldxf {

SectionTables CollectSections(const DesignData &) { return {}; }

} // namespace zuldxf
