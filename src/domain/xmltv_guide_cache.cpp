#include "domain/xmltv_guide_cache.h"

#include "platform/ordered_work.h"

#include <QHashFunctions>

#include <cstring>
#include <vector>

namespace korvu {

namespace {

// Any fixed seed but 0: with 0 Qt hashes with SipHash, with another one it
// uses the processor's AES instructions where it has them, five times faster
// on a document of a hundred megabytes.
constexpr size_t documentHashSeed = 0x9e3779b97f4a7c15ULL;

// How many bytes of `marks` have their high bit set (and no other bit), by
// a multiplication that sums them into the top byte: without a popcount
// instruction in the baseline instruction set, std::popcount is a call.
int bytesMarked(quint64 marks)
{
    return int(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}

// UTF-16 units of well-formed UTF-8: one per lead byte, two for the four-byte
// sequences that become surrogate pairs. Counted eight bytes at a time, as a
// guide runs to hundreds of megabytes.
qsizetype utf16Length(QByteArrayView utf8)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    const char *const bytes = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype units = 0;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        // The high bit of each byte in these: 10xxxxxx (a continuation) and 1111xxxx.
        const quint64 continuation = word & ~(word << 1) & highBits;
        const quint64 fourByteLead = word & (word << 1) & (word << 2) & (word << 3) & highBits;
        units += 8 - bytesMarked(continuation) + bytesMarked(fourByteLead);
    }
    for (; i < size; ++i) {
        const auto byte = static_cast<uchar>(bytes[i]);
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return units;
}

// A document is measured in chunks of this size side by side: it runs to
// hundreds of megabytes, 40 ms a hundred on one thread.
constexpr qsizetype measuredChunkBytes = qsizetype(8) << 20;
constexpr int mostMeasuringThreads = 8;

struct Measure
{
    qsizetype length = 0;
    size_t hash = 0;
};

// The UTF-16 length of a document and a hash of its text, made of its chunks'
// hashes.
Measure measure(const QByteArray &utf8)
{
    const std::size_t chunks = std::size_t((utf8.size() + measuredChunkBytes - 1) / measuredChunkBytes);
    OrderedWork<Measure> work(
        chunks, usableProcessors(mostMeasuringThreads), chunks, [&utf8](std::size_t index, std::size_t) {
            const qsizetype start = qsizetype(index) * measuredChunkBytes;
            const QByteArrayView chunk
                = QByteArrayView(utf8).sliced(start, std::min(measuredChunkBytes, utf8.size() - start));
            return Measure { utf16Length(chunk), qHash(chunk, documentHashSeed) };
        });
    Measure whole;
    std::vector<size_t> hashes;
    while (const std::optional<Measure> part = work.next()) {
        whole.length += part->length;
        hashes.push_back(part->hash);
    }
    whole.hash = qHashBits(hashes.data(), hashes.size() * sizeof(size_t), documentHashSeed);
    return whole;
}

template<typename Work> QSharedPointer<Work> begin(QHash<QString, QSharedPointer<Work>> &running, const QString &key)
{
    auto work = QSharedPointer<Work>::create();
    running.insert(key, work);
    return work;
}

template<typename Work>
void end(QHash<QString, QSharedPointer<Work>> &running, const QString &key, const QSharedPointer<Work> &work)
{
    if (running.value(key) == work)
        running.remove(key);
}

} // namespace

XmlTvDocument XmlTvDocument::fromUtf8(QByteArray utf8)
{
    // Told apart from the few other documents of a session, not from forgeries:
    // a 64-bit hash beside the length does, at a fraction of a digest's cost.
    const auto [length, hash] = measure(utf8);
    return XmlTvDocument { std::move(utf8), length, QString::number(length) + u':' + QString::number(hash, 16) };
}

XmlTvGuideCache &XmlTvGuideCache::shared()
{
    static XmlTvGuideCache cache;
    return cache;
}

std::optional<XmlTvDocument> XmlTvGuideCache::document(const QString &loginKey) const
{
    const auto found = m_documents.constFind(loginKey);
    if (found == m_documents.cend() || found->utf8.isEmpty())
        return std::nullopt;
    return *found;
}

void XmlTvGuideCache::storeDocument(const QString &loginKey, const XmlTvDocument &document, quint64 generation)
{
    if (generation != m_generation)
        return;
    m_documents.insert(loginKey, document);
    m_guides.clear();
    ++m_guideGeneration;
}

std::shared_ptr<const XmlTvGuide> XmlTvGuideCache::guide(const QString &guideKey) const
{
    return m_guides.value(guideKey);
}

void XmlTvGuideCache::storeGuide(
    const QString &guideKey, std::shared_ptr<const XmlTvGuide> guide, quint64 guideGeneration)
{
    if (guideGeneration == m_guideGeneration)
        m_guides.insert(guideKey, std::move(guide));
}

QSharedPointer<XmlTvDownload> XmlTvGuideCache::runningDownload(const QString &loginKey) const
{
    return m_downloads.value(loginKey);
}

QSharedPointer<XmlTvDownload> XmlTvGuideCache::beginDownload(const QString &loginKey)
{
    return begin(m_downloads, loginKey);
}

void XmlTvGuideCache::endDownload(const QString &loginKey, const QSharedPointer<XmlTvDownload> &download)
{
    end(m_downloads, loginKey, download);
}

QSharedPointer<XmlTvGuideBuild> XmlTvGuideCache::runningBuild(const QString &guideKey) const
{
    return m_builds.value(guideKey);
}

QSharedPointer<XmlTvGuideBuild> XmlTvGuideCache::beginBuild(const QString &guideKey)
{
    return begin(m_builds, guideKey);
}

void XmlTvGuideCache::endBuild(const QString &guideKey, const QSharedPointer<XmlTvGuideBuild> &build)
{
    end(m_builds, guideKey, build);
}

void XmlTvGuideCache::clear()
{
    m_documents.clear();
    m_guides.clear();
    m_downloads.clear();
    m_builds.clear();
    ++m_generation;
    ++m_guideGeneration;
}

} // namespace korvu
