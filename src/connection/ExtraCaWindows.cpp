#include "connection/ExtraCa.h"

QByteArray caFileName(const QString &caFile)
{
    return caFile.toUtf8(); // libcurl is built for Unicode: it reads file names as UTF-8
}

bool trustExtraCaFile(CURL *handle, const QByteArray &name)
{
    return curl_easy_setopt(handle, CURLOPT_CAINFO, name.constData()) == CURLE_OK;
}
