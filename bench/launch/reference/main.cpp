// The least that a Qt Quick program can do: one blue window of the tablet's size, with one rectangle to draw.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace {

class Page final : public QQuickItem {
public:
    explicit Page(QQuickItem* parent)
        : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
    }

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = old ? static_cast<QSGRectangleNode*>(old) : window()->createRectangleNode();
        node->setRect({QPointF(), window()->size()});
        node->setColor("#175065");
        return node;
    }
};

} // namespace

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(1024, 768);
    const Page page(window.contentItem());
    window.show();
    return QGuiApplication::exec();
}
