#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QVector>

// One row of the models table. Id 0 means "no model".
struct ModelData
{
    int id = 0;
    QString name;
    QString filename;
    QString description;
    int rx1 = 0;
    int rx2 = 0;
    QPixmap screenshot;
    QByteArray data; // opaque, carried through unchanged
    QByteArray layout; // the model's own layout document
    QDateTime dateCreated;
    QDateTime dateModified;
};

Q_DECLARE_METATYPE(ModelData)
