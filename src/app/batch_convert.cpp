// Batch conversion.
#include "app/batch_convert.h"

#include <iostream>
#include <optional>

#include "app/conversion.h"
#include "html/preview_page.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

// Nothing after a source's first NUL byte is converted, so reading stops there.
std::optional<std::string> ReadSource(const std::string& path, std::istream& in) {
    if (path != kStandardStream)
        return ReadTextFile(path, TextEnd::AtNulOrEndMark);
    return ReadTextStream(in, TextEnd::AtNulOrEndMark);
}

// The message for a failed write, or empty.
std::string WriteOutput(const std::string& path, const std::string& text, std::ostream& out) {
    if (path == kStandardStream) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        return out ? std::string() : path + "に書き込めません。";
    }
    switch (WriteWholeFile(path, text)) {
        case WriteStatus::Ok:
            return {};
        case WriteStatus::OpenFailed:
            return path + "を開けません。";
        case WriteStatus::WriteFailed:
            return path + "に書き込めません。";
    }
    return {};
}

}  // namespace

BatchResult BatchConvert(const BatchRequest& request, std::istream& in, std::ostream& out) {
    if (request.sourcePath != kStandardStream && request.outputPath != kStandardStream &&
        IsSameFile(request.sourcePath, request.outputPath)) {
        return {request.outputPath + "はソースと同じファイルです。"};
    }
    std::optional<std::string> source = ReadSource(request.sourcePath, in);
    if (!source)
        return {request.sourcePath + "を開けません。"};
    // Every line, the last one included, ends in a line feed.
    if (!source->empty() && source->back() != '\n')
        source->push_back('\n');

    std::string html = ConvertText(request.wordsPath, *source);
    if (request.page)
        html = MakePreviewPage(std::move(html));
    return {WriteOutput(request.outputPath, html, out)};
}

}  // namespace tintora
