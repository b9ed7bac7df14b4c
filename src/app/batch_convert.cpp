// Batch conversion.
#include "app/batch_convert.h"

#include <iostream>
#include <optional>

#include "app/conversion.h"
#include "html/preview_page.h"
#include "platform/code_page_detection.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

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
        return {request.outputPath + "はソースと同じファイルです。", {}, {}};
    }
    // Nothing after a source's first NUL byte is converted, so reading stops there.
    std::optional<TextInput> source =
        ReadTextInput(request.sourcePath, request.encoding, TextEnd::AtNulOrEndMark, in);
    if (!source)
        return {request.sourcePath + "を開けません。", {}, {}};
    // Every line, the last one included, ends in a line feed.
    std::string& text = source->text;
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');

    RuleProfile profile;
    const ConversionSettings settings{source->codePage, request.encoding, request.fragment,
                                      request.profile ? &profile : nullptr};
    std::string html = ConvertText(request.wordsPath, std::move(text), settings);
    if (request.page)
        html = MakePreviewPage(std::move(html), source->codePage);
    return {WriteOutput(request.outputPath, html, out), source->codePage, std::move(profile)};
}

}  // namespace tintora
