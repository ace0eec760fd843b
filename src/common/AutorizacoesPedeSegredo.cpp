#include "common/AutorizacoesPedeSegredo.h"

#include "common/Linguagens2.h"
#include "platform/ui/DialogHost.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmPedeSegredo::frmPedeSegredo(const QString &prompt, const QString &titulo, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPedeSegredo"));
    setWindowTitle(titulo.isEmpty() ? QStringLiteral("Brevantix") : titulo);
    Label1 = new QLabel(prompt, this);
    TXT = new QLineEdit(this);
    TXT->setObjectName(QStringLiteral("TXT"));
    TXT->setEchoMode(QLineEdit::Password);
    // Nothing typed here is offered to input methods, the clipboard or a completer.
    TXT->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    Label1->setBuddy(TXT);

    auto *botoes = new QDialogButtonBox(this);
    Ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    Cancelar = botoes->addButton(Linguagens2::Traduz(220), QDialogButtonBox::RejectRole);
    Ok->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(TXT);
    layout->addWidget(botoes);
}

namespace AutorizacoesSegredo {

std::optional<QString> PedeSegredo(const QString &prompt, const QString &titulo, const QString &textoInicial)
{
    frmPedeSegredo caixa(prompt, titulo, ui::dialogParent());
    caixa.TXT->setText(textoInicial);
    caixa.TXT->selectAll();
    const int resultado = ui::dialogHost().runModal(caixa);
    QString texto = caixa.TXT->text();
    caixa.TXT->clear();
    if (resultado != QDialog::Accepted)
        return std::nullopt;
    return texto;
}

} // namespace AutorizacoesSegredo
