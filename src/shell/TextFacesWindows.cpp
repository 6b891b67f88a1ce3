#include "shell/TextFaces.h"

#include <QFont>
#include <QStringList>

void useTextFaces(QFont &font)
{
    // YaHei on every Chinese Windows (its UI cut first), WenQuanYi where it is installed (Wine),
    // then the system's own face.
    font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("微软雅黑"), QStringLiteral("WenQuanYi Micro Hei"), font.family()});
}
