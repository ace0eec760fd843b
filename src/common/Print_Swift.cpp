/*
 * Wraps a print document in a small control whose button shows it. The constructor takes the
 * document from the factory installed at that moment, so setFabricaDocumento affects only controls
 * built afterwards.
 */
#include "common/Print_Swift.h"

#include "common/FuncoesPublicasJanelas.h"
#include "platform/print/PrintTargets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace {

Print_Swift::FabricaDocumento &printSwiftFabrica()
{
    // Starts with the preview factory, so a control built before any other is set still gets a
    // document.
    static Print_Swift::FabricaDocumento fabrica = Print_Swift::fabricaPrevisao();
    return fabrica;
}

} // namespace

Print_Swift::Print_Swift(QWidget *parent) : QWidget(parent)
{
    if (const FabricaDocumento &fabrica = printSwiftFabrica())
        Doc1 = fabrica(this);
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Label1, 1);
    layout->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Print_Swift::setCaption(const QVariant &caption)
{
    Label1->setText(caption.toString());
}

// Doc1 is a QPointer and turns null when the document is destroyed elsewhere, so the test covers
// that as well as an empty factory.
void Print_Swift::Command1_Click()
{
    // Late-bound, as the preview component was: a document without Show ignores the call.
    if (Doc1 && Doc1->metaObject()->indexOfMethod("Show()") >= 0)
        QMetaObject::invokeMethod(Doc1.data(), "Show");
}

void Print_Swift::setFabricaDocumento(FabricaDocumento fabrica)
{
    printSwiftFabrica() = std::move(fabrica);
}

Print_Swift::FabricaDocumento Print_Swift::fabricaPrevisao()
{
    return [](QWidget *dono) -> QObject * {
        // The printouts name "Arial", "Arial Narrow": measured and drawn with their metric twins.
        FuncoesPublicas::RegistaSubstituicoesFontes();
        std::unique_ptr<print::PrintSurface> documento = print::createTarget(print::TargetPreview);
        // The parent is set while the unique_ptr still owns the document; after release the
        // control deletes it with its other children.
        documento->setParent(dono);
        return documento.release();
    };
}
