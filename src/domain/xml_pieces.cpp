#include "domain/xml_pieces.h"

#include "domain/xml_markup.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace korvu::xml_pieces {

using namespace xml_markup;

namespace {

constexpr std::size_t none = std::string_view::npos;
// 8 MiB with the pieces of a guide: few stretches for the scans to hand
// over, and the first pieces cut within a few milliseconds.
constexpr qsizetype piecesPerStretch = 64;
constexpr int mostStretchThreads = 8;

int depthChange(TagKind kind)
{
    return kind == TagKind::Start ? 1 : kind == TagKind::End ? -1 : 0;
}

// Scans the markups that start from the first '<' at or after `from` up to
// `to`, as if a markup started at that '<'.
Cutter::Stretch scanned(std::string_view text, std::size_t from, std::size_t to, qsizetype pieceBytes)
{
    Cutter::Stretch stretch;
    std::size_t at = text.find('<', from);
    stretch.firstMarkup = at;
    int depth = 0;
    while (at != none && at < to) {
        const auto markup = markupAt(text, at);
        if (!markup) {
            at = none;
            break;
        }
        depth += depthChange(markup->kind);
        if (depth < 0 && std::size_t(-depth) > stretch.firstFallTo.size())
            stretch.firstFallTo.push_back(at);
        if (depth <= 0 && -depth < Cutter::keptDepths) {
            std::vector<std::size_t> &cuts = stretch.cuts[std::size_t(-depth)];
            if (cuts.empty() || qsizetype(markup->end - cuts.back()) >= pieceBytes)
                cuts.push_back(markup->end);
        }
        at = text.find('<', markup->end);
    }
    stretch.next = at;
    stretch.depthAtEnd = depth;
    return stretch;
}

} // namespace

Cutter::Cutter(QByteArrayView bytes, qsizetype pieceBytes, const std::vector<QByteArrayView> &wantedNames)
    : m_text(bytes.data(), static_cast<std::size_t>(bytes.size()))
    , m_pieceBytes(std::max<qsizetype>(pieceBytes, 1))
{
    if (bytes.size() <= pieceBytes)
        return;
    for (std::size_t at = m_text.find('<'); at != none; at = m_text.find('<', at)) {
        const auto markup = markupAt(m_text, at);
        if (!markup || markup->kind == TagKind::End || markup->kind == TagKind::Empty)
            return;
        if (markup->kind == TagKind::Start) {
            const std::string_view rootName = tagName(m_text, at);
            if (std::find(wantedNames.cbegin(), wantedNames.cend(), QByteArrayView(rootName)) != wantedNames.cend())
                return;
            m_contentStart = m_pieceStart = m_at = markup->end;
            m_state = State::Cutting;
            break;
        }
        at = markup->end;
    }
    if (m_state != State::Cutting)
        return;
    const std::size_t stretchBytes = std::size_t(m_pieceBytes * piecesPerStretch);
    m_stretchCount = (m_text.size() - m_contentStart + stretchBytes - 1) / stretchBytes;
    if (m_stretchCount < 2)
        return;
    const std::size_t threads = usableProcessors(mostStretchThreads);
    m_stretches.emplace(m_stretchCount, threads, 2 * threads, [this, stretchBytes](std::size_t index, std::size_t) {
        const std::size_t from = m_contentStart + index * stretchBytes;
        return scanned(m_text, from, std::min(from + stretchBytes, m_text.size()), m_pieceBytes);
    });
}

std::optional<QByteArrayView> Cutter::next()
{
    while (m_cuts.empty() && m_state == State::Cutting) {
        if (m_stretches)
            scanStretch();
        else
            scanMarkup();
    }
    if (m_cuts.empty())
        return std::nullopt;
    const std::size_t end = m_cuts.front();
    m_cuts.pop_front();
    const std::string_view piece = m_text.substr(m_pieceStart, end - m_pieceStart);
    m_pieceStart = end;
    return QByteArrayView(piece.data(), qsizetype(piece.size()));
}

// Takes the cuts of the next stretch's scan, if it started at a markup.
void Cutter::scanStretch()
{
    const std::optional<Stretch> stretch = m_stretches->next();
    if (!stretch || stretch->firstMarkup != m_text.find('<', m_at) || m_depth > keptDepths) {
        // No stretch left means the last scan ran to the end of the text,
        // which scanned here finds too.
        m_stretches.reset();
        return;
    }
    const std::size_t rootEnd
        = std::size_t(m_depth) <= stretch->firstFallTo.size() ? stretch->firstFallTo[std::size_t(m_depth - 1)] : none;
    // A cut past the root's end follows an element after the root: the text
    // is then left whole.
    const std::vector<std::size_t> &cuts = stretch->cuts[std::size_t(m_depth - 1)];
    m_cuts.insert(m_cuts.end(), cuts.cbegin(), cuts.cend());
    if (rootEnd != none) {
        endContent(rootEnd);
        return;
    }
    if (stretch->next == none) {
        leaveWhole();
        return;
    }
    m_at = stretch->next;
    m_depth += stretch->depthAtEnd;
}

// Scans one markup of the content.
void Cutter::scanMarkup()
{
    const std::size_t at = m_text.find('<', m_at);
    const auto markup = at == none ? std::nullopt : markupAt(m_text, at);
    if (!markup) {
        leaveWhole();
        return;
    }
    m_depth += depthChange(markup->kind);
    if (m_depth == 0) {
        endContent(at);
        return;
    }
    m_at = markup->end;
    const std::size_t lastCut = m_cuts.empty() ? m_pieceStart : m_cuts.back();
    if (m_depth == 1 && static_cast<qsizetype>(m_at - lastCut) >= m_pieceBytes)
        m_cuts.push_back(m_at);
}

// The root's end tag starts at `contentEnd`: the rest of the content is the last piece.
void Cutter::endContent(std::size_t contentEnd)
{
    // Elements after the root (which the parser takes too) would be read
    // after the pieces, out of document order: such a document is not cut.
    const auto rootEnd = markupAt(m_text, contentEnd);
    if (!rootEnd || hasElementFrom(m_text, rootEnd->end)) {
        leaveWhole();
        return;
    }
    m_state = State::Cut;
    m_contentEnd = contentEnd;
    const std::size_t lastCut = m_cuts.empty() ? m_pieceStart : m_cuts.back();
    if (contentEnd > lastCut)
        m_cuts.push_back(contentEnd);
}

void Cutter::leaveWhole()
{
    m_state = State::Whole;
    m_cuts.clear();
}

QByteArray Cutter::outline() const
{
    const QByteArrayView text(m_text.data(), qsizetype(m_text.size()));
    if (m_state != State::Cut)
        return text.toByteArray();
    return text.first(qsizetype(m_contentStart)).toByteArray() + text.sliced(qsizetype(m_contentEnd)).toByteArray();
}

std::size_t Cutter::mostPieces() const
{
    // Every piece but the last of each stretch holds at least pieceBytes.
    return m_text.size() / std::size_t(m_pieceBytes) + m_stretchCount + 1;
}

} // namespace korvu::xml_pieces
