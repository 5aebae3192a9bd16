#pragma once

#include <QTreeView>

// A tree view that reports the Delete and Return keys as signals, knows
// whether an in-place editor is open, and can offer a header menu that shows
// and hides columns.
class DeletableTreeView : public QTreeView
{
    Q_OBJECT

public:
    explicit DeletableTreeView(QWidget* parent = nullptr);

    using QTreeView::edit;
    bool isEditing() const { return editing; }

public slots:
    void setHeaderMenuEnabled(bool enabled);

signals:
    void deleteEvent(QModelIndex index);
    void viewEnterEvent(QModelIndex index);

protected slots:
    void editorDestroyed(QObject* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override;

private slots:
    void onCustomHeaderMenuRequest(QPoint pos);

private:
    bool editing = false;
    bool headerMenuEnabled = false;
};
