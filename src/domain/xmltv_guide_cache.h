#pragma once

#include "domain/xmltv_guide.h"

#include <QHash>
#include <QString>
#include <memory>

namespace korvu {

// A downloaded XMLTV document and the key its parsed guide is cached under
// (length and digest of the text, computed once per download).
struct XmlTvDocument
{
    QString text;
    QString guideKey;

    static XmlTvDocument fromText(QString text);
};

// The XMLTV documents downloaded per server and user, and the guides parsed
// from them, shared by every provider client of the process. A guide document
// is large and slow to fetch and parse, so it is fetched once per login and
// parsed once per document until the profile-scoped state is reset.
class XmlTvGuideCache
{
public:
    static XmlTvGuideCache &shared();

    // The stored document for "baseUrl|username"; nothing when none or empty.
    std::optional<XmlTvDocument> document(const QString &loginKey) const;
    // Stores a new download (even an empty one) and drops every parsed guide.
    void storeDocument(const QString &loginKey, const XmlTvDocument &document);
    // The document's guide, parsed on first use. Throws like XmlTvGuide::parse.
    std::shared_ptr<const XmlTvGuide> guideFor(const XmlTvDocument &document);
    // Forgets documents and guides.
    void clear();

private:
    QHash<QString, XmlTvDocument> m_documents;
    QHash<QString, std::shared_ptr<const XmlTvGuide>> m_guides;
};

} // namespace korvu
