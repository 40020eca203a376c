// The seven sheets' view factories: each opens DocsView on its own route path.
#include "tools/docs/docs_view.h"

namespace qb::views {

#define QB_DOCS_VIEW(Name, path) \
  QWidget* make##Name##View(QWidget* parent) { return DocsView::forPath(QStringLiteral(path), parent); }

QB_DOCS_VIEW(DocSql, "/docs/sql")
QB_DOCS_VIEW(DocGit, "/docs/git")
QB_DOCS_VIEW(DocLinux, "/docs/linux")
QB_DOCS_VIEW(DocMarkdown, "/docs/markdown")
QB_DOCS_VIEW(DocHttp, "/docs/http")
QB_DOCS_VIEW(DocRegex, "/docs/regex")
QB_DOCS_VIEW(DocCurl, "/docs/curl")

#undef QB_DOCS_VIEW

}  // namespace qb::views
