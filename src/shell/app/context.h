#pragma once
// What every interface component may reach: the host bridge and the label of the window the
// interface runs in. Set once by mount(); tests set them through setContext().

#include <QString>

namespace qb::host {
class Bridge;
}

namespace qb::shell {

qb::host::Bridge& bridge();
QString windowLabel();
void setContext(qb::host::Bridge* bridge, const QString& windowLabel);

}  // namespace qb::shell
