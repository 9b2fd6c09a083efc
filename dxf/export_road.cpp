#include "export_road.h"

#include "job.h"
#include "merge.h"
#include "passes.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/tcvn3.h"

namespace zuldxf {

namespace {

// The path of a file named in zulin.sys, as seen from `folder`.
std::string inFolder(const std::string &folder, const std::string &path) {
  if (path.empty() || folder.empty() || folder == "." || path.front() == '/') return path;
  return folder + "/" + path;
}

void tell(const std::string &text) { zul::showMessage(text, "Nhận"); }

std::string missingFile(const std::string &name) {
  return "Không thấy file số liệu " + zul::pathForDisplay(name);
}

// The bytes of an input that is there; one that cannot be read ends the run
// with the reader's reason, which names the file.
std::string readOrFail(const std::string &path) {
  std::string error;
  auto bytes = zul::readFileBytes(path, &error);
  if (!bytes) throw InputError(error);
  return *bytes;
}

} // namespace

int RunExport(const std::string &folder, Progress &progress) {
  auto pointer = zul::resolveExisting(inFolder(folder, "zulin.sys"));
  if (!pointer) {
    tell("Không thấy file hệ thống ZULIN.SYS");
    return kExitFailed;
  }
  DxfJob job;
  try {
    std::vector<std::string> lines = zul::splitLines(readOrFail(*pointer));
    job.ProjectFileName = lines.empty() ? std::string() : lines.front();
  } catch (const InputError &e) {
    tell(e.what());
    return kExitFailed;
  }
  const std::string projectPath = inFolder(folder, job.ProjectFileName);
  auto project = job.ProjectFileName.empty() ? std::nullopt : zul::resolveExisting(projectPath);
  if (!project) {
    tell(missingFile(job.ProjectFileName));
    return kExitFailed;
  }
  // The project is read here, before anything else is looked for: one that
  // is there but cannot be read (a folder of its name) is said with the
  // reader's reason. It and the files made from it are read as their
  // writers left them: again where one was replaced while they were read.
  zul::SetReading reading(*project, zul::ProjectSets::DataFile);
  std::string projectBytes;
  try {
    projectBytes = readOrFail(*project);
  } catch (const InputError &e) {
    tell(e.what());
    return kExitFailed;
  }
  job.DxfBaseName = zul::baseName(job.ProjectFileName);
  job.DxfFileName = job.DxfBaseName + ".dxf";
  job.SlvFileName = job.DxfBaseName + ".slv";
  job.TktFileName = job.DxfBaseName + ".tkt";
  auto slv = zul::resolveExisting(inFolder(folder, job.SlvFileName));
  if (!slv) {
    tell(missingFile(job.SlvFileName));
    return kExitFailed;
  }
  const auto tkt = zul::resolveExisting(inFolder(folder, job.TktFileName));
  std::optional<std::string> slvBytes, tktBytes;
  std::string slvError, tktError;
  for (;;) {
    slvBytes = zul::readFileBytes(*slv, &slvError);
    if (tkt) tktBytes = zul::readFileBytes(*tkt, &tktError);
    if (reading.whole()) break;
    try {
      projectBytes = readOrFail(*project);
    } catch (const InputError &e) {
      tell(e.what());
      return kExitFailed;
    }
  }

  job.progress = &progress;
  progress.show();
  try {
    job.step("", 0);
    job.step("Đọc số liệu ", 5);
    if (!slvBytes) throw InputError(slvError);
    job.Design = ReadDesignData(*slvBytes, job.SlvFileName,
                                [&](const std::string &text, int percent) { job.step(text, percent); });
    SetTableDefaults(job.Params);
    ReadLayerBlock(projectBytes, job.ProjectFileName, job.Params);
    if (!tkt) throw InputError(missingFile(job.TktFileName));
    if (!tktBytes) throw InputError(tktError);
    std::string barListError;
    if (!ParseBarList(*tktBytes, job.TktFileName, job.BarList, barListError))
      throw InputError(barListError);
    CheckScales(job.Params, job.ProjectFileName);
    CheckDrawingRange(job.Design, SmallestScale(job.Params), job.SlvFileName);

    job.step("Chuyển phần sơ đồ khung ra file DXF ", 25);
    Drawing frame = WriteFrameDrawing(job);
    job.step("Chuyển phần mặt cắt khung ra file DXF ", 50);
    Drawing sections = WriteSectionsDrawing(job, frame.dimensionBlockCount);
    const char *mergeText = "Chuyển phần bảng thống kê thép ra file DXF ";
    job.step(mergeText, 75);
    job.step(mergeText, 80);
    job.step(mergeText, 85);
    job.step(mergeText, 90);
    std::deque<std::string> renumbered;
    const std::vector<std::string_view> pieces = MergedPieces(frame, sections, renumbered);

    // The writer's message names the file and says why.
    std::string error;
    if (!zul::writeFileAtomic(inFolder(folder, job.DxfFileName), pieces, &error)) throw InputError(error);
    job.step("Kết thúc ", 100);
  } catch (const InputError &e) {
    progress.hide();
    if (!e.reported()) tell(e.what());
    return kExitFailed;
  } catch (const Stopped &) {
    progress.hide();
    return kExitStopped;
  }
  progress.hide();
  return kExitOk;
}

} // namespace zuldxf
