// Batch conversion.
#include "app/batch_convert.h"

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/conversion.h"
#include "app/failure_messages.h"
#include "html/css_writer.h"
#include "html/preview_page.h"
#include "platform/code_page_detection.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "platform/translation.h"

namespace tintora {
namespace {

// Where the batch road writes: the output stream, or a file that is replaced whole once the
// conversion is done. Pieces arrive as the fragment is written.
class BatchOutput {
  public:
    BatchOutput(const std::string& path, std::ostream& out) : path_(path), out_(out) {
        if (path != kStandardStream)
            file_.emplace(path);
    }

    void Write(std::string_view piece) {
        if (file_) {
            file_->Write(piece);
            return;
        }
        out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        NoteStreamError();
    }

    // The message for a failed write, or empty.
    std::string Finish() {
        if (!file_) {
            out_.flush();
            NoteStreamError();
            return out_ ? std::string() : CannotWriteMessage(path_, streamError_);
        }
        switch (file_->Commit()) {
            case WriteStatus::Ok:
                return {};
            case WriteStatus::OpenFailed:
                return CannotOpenMessage(path_, file_->Error());
            case WriteStatus::WriteFailed:
                return CannotWriteMessage(path_, file_->Error());
        }
        return {};
    }

  private:
    // A stream that has just failed leaves the reason of its failed write in errno.
    void NoteStreamError() {
        if (!out_ && streamError_ == 0)
            streamError_ = errno;
    }

    const std::string& path_;
    std::ostream& out_;
    std::optional<FileReplacement> file_;
    int streamError_ = 0;
};

}  // namespace

BatchResult BatchConvert(const BatchRequest& request, std::istream& in, std::ostream& out) {
    // Standard input redirected from the output file is the source just the same.
    const bool outputIsSource = request.outputPath != kStandardStream &&
                                (request.sourcePath == kStandardStream
                                     ? IsStandardInput(request.outputPath)
                                     : IsSameFile(request.sourcePath, request.outputPath));
    if (outputIsSource) {
        return {TrFormat("%1% is the same file as the source.", {request.outputPath}), {}, {}};
    }
    StageTimes stages;
    StageTimes* const timedStages = request.profile ? &stages : nullptr;
    StageTimer timer(timedStages);
    // Nothing after a source's first NUL byte is converted, so reading stops there.
    std::optional<TextInput> source =
        ReadTextInput(request.sourcePath, request.encoding, TextEnd::AtNulOrEndMark, in);
    if (!source)
        return {CannotOpenMessage(request.sourcePath, errno), {}, {}};
    // Every line, the last one included, ends in a line feed.
    std::string& text = source->text;
    if (!text.empty() && text.back() != '\n')
        text.push_back('\n');
    timer.Finished(&StageTimes::reading);

    const LineSelection& lines = request.fragment->lines;
    if (!lines.WholeText() || lines.Marks()) {
        if (std::string error = SelectionError(lines, CountLines(std::string_view(text)));
            !error.empty())
            return {request.sourcePath + ": " + error, source->codePage, {}};
    }

    RuleProfile profile;
    ConversionSettings settings{source->codePage, request.encoding, request.fragment,
                                request.profile ? &profile : nullptr, request.theme};
    settings.languages = request.languages;
    settings.stages = timedStages;
    // The language before the output: a words file that has gone since the list was read
    // fails the conversion instead of giving a fragment without a colour.
    std::shared_ptr<const CompiledLanguage> language = LanguageFor(request.wordsPath, settings);
    if (!language) {
        return {TrFormat("The words file %1% cannot be opened.", {request.wordsPath}),
                source->codePage,
                {}};
    }
    if (request.makeOutputDirectory && request.outputPath != kStandardStream) {
        std::error_code ignored;  // a directory that cannot be made fails the write
        std::filesystem::create_directories(std::filesystem::path(request.outputPath).parent_path(),
                                            ignored);
    }
    // The fragment goes out piece by piece as it is written, never held whole.
    BatchOutput output(request.outputPath, out);
    const OutputFormat format = request.fragment->format;
    const bool fontPage = request.page && format == OutputFormat::Html;
    const bool cssPage = request.page && format == OutputFormat::Css;
    if (fontPage)
        output.Write(PreviewPageHeader(source->codePage, PageColoursOf(request.theme)));
    if (cssPage)
        output.Write(CssPageHeader(source->codePage, request.stylesheet));
    ConvertWithLanguage(std::move(language), request.wordsPath, std::move(text), settings,
                        [&](std::string_view piece) {
                            if (fontPage)
                                output.Write(PageBodyPiece(piece));
                            else
                                output.Write(piece);
                        });
    if (fontPage)
        output.Write(kPreviewPageEnd);
    if (cssPage)
        output.Write(kCssPageEnd);
    StageTimer placing(timedStages);
    std::string message = output.Finish();
    placing.Finished(&StageTimes::placing);
    return {std::move(message), source->codePage, std::move(profile), stages};
}

}  // namespace tintora
