#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPixmap>
#include <QString>

// One saved window layout (one row of the layouts table).
struct LayoutRecord
{
    int id = 0;
    QString name;
    QString description;
    QPixmap screenshot;
    QByteArray data; // the layout document as text
    QDateTime dateCreated;
};
