#ifndef AETHRAFWRESPTOKEN_H
#define AETHRAFWRESPTOKEN_H

#include <QJsonObject>
#include <QString>

// The cloud's answer to a firmware request: where to download the package.
class AethraFWRespToken
{
public:
    explicit AethraFWRespToken(QJsonObject &reply);

    void processJsonData(QJsonObject &reply);
    bool isValid() const { return mSuccess && !mUrl.isEmpty(); }
    QString getURL() const { return mUrl; }
    QString getError() const;

private:
    bool mSuccess = false;
    QString mUrl;
};

#endif // AETHRAFWRESPTOKEN_H
