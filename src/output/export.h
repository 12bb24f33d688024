// Writing the grid's rows to files. Each export closes its file, and answers its first failure.
#pragma once

#include <string>

#include "output/html_exporter.h"

namespace lattix {

// 0 stands for no delimiter or separator.
HRESULT ExportText(CQVGridEngine& engine, ExportFlags flags, const std::string& path, char delimiter, char separator);

HRESULT ExportHtml(CQVGridEngine& engine, const HtmlExportRequest& request, const std::string& templatePath,
                   const VARIANT& gridTag);

}  // namespace lattix
