#include "framework/QuickSceneRelease.h"
#include "tests/core/TestFiles.h"

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSGTexture>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Textures = QList<QPointer<QSGTexture>>;

// An image whose textures the test can follow.
class WatchedFactory : public QQuickTextureFactory
{
public:
    explicit WatchedFactory(Textures* made)
        : made(made)
        , picture(8, 8, QImage::Format_ARGB32_Premultiplied)
    {
        picture.fill(Qt::red);
    }

    QSGTexture* createTexture(QQuickWindow* window) const override
    {
        QSGTexture* texture = window->createTextureFromImage(picture);
        made->append(texture);
        return texture;
    }
    QSize textureSize() const override { return picture.size(); }
    int textureByteCount() const override { return int(picture.sizeInBytes()); }
    QImage image() const override { return picture; }

private:
    Textures* made;
    QImage picture;
};

class WatchedImages : public QQuickImageProvider
{
public:
    explicit WatchedImages(Textures* made)
        : QQuickImageProvider(QQuickImageProvider::Texture)
        , made(made)
    {
    }

    QQuickTextureFactory* requestTexture(const QString&, QSize* size, const QSize&) override
    {
        auto* factory = new WatchedFactory(made);
        *size = factory->textureSize();
        return factory;
    }

private:
    Textures* made;
};

} // namespace

// A closed view of Qt Quick's software scene gives back its images' textures.
class TestQuickSceneRelease : public QObject
{
    Q_OBJECT

private slots:
    void texturesGoWithTheView_data();
    void texturesGoWithTheView();
};

void TestQuickSceneRelease::texturesGoWithTheView_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("image kept in Qt's image cache") << true;
    QTest::newRow("image outside the cache") << false;
}

// Fault: an image that Qt's shared image cache kept after its view was
// emptied (as the images of Qt's own controls are) held its texture past
// the view's scene, which never freed it: every closed window lost them.
void TestQuickSceneRelease::texturesGoWithTheView()
{
    QFETCH(bool, cached);
    Textures made;
    QQmlEngine engine;
    engine.addImageProvider(QStringLiteral("watched"), new WatchedImages(&made));
    auto view = std::make_unique<QQuickWidget>(&engine, nullptr);
    view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString scene = folder.filePath(QStringLiteral("Scene.qml"));
    QVERIFY(writeFile(scene,
        QByteArray("import QtQuick 2.9\nItem { Image { source: \"image://watched/a\"; cache: ")
            + (cached ? "true" : "false") + " } }\n"));
    view->setSource(QUrl::fromLocalFile(scene));
    QVERIFY2(view->rootObject(), qPrintable(view->errors().value(0).toString()));
    view->resize(40, 40);
    view->show();
    QTRY_COMPARE_WITH_TIMEOUT(made.size(), 1, 20000);
    QVERIFY(made.first());

    releaseQuickScene(view.get());
    view.reset();
    QVERIFY(made.first().isNull());
}

QTEST_MAIN(TestQuickSceneRelease)
#include "tst_quickscenerelease.moc"
