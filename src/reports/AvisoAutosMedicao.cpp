/*
 * Shows a notice with a tick box, and keeps in one setting whether it is wanted again. Avisa reads
 * that setting without needing a window; closeEvent writes it. The button does nothing but close,
 * so its path and the close box both end in the same write.
 */
#include "reports/AvisoAutosMedicao.h"

#include "common/CommandB.h"
#include "common/Linguagens2.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// One key for both the read in Avisa and the write in closeEvent; if they differed, the tick would
// have no effect.
const QString &avisoChave()
{
    static const QString chave = QStringLiteral("AvisaAutos");
    return chave;
}

} // namespace

AvisoAutosMedicao::AvisoAutosMedicao(QWidget *parent) : ChildWindow(QStringLiteral("AvisoAutosMedicao"), parent)
{
    setWindowTitle(QStringLiteral("Brevantix"));
    setStyleSheet(QStringLiteral("AvisoAutosMedicao, QLabel { background-color: rgb(245, 245, 215); }"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto etiqueta = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setWordWrap(true);
        return l;
    };
    Label1 = etiqueta("Label1", Linguagens2::Traduz(135));
    QFont titulo = Label1->font();
    titulo.setBold(true);
    Label1->setFont(titulo);
    Label2 = etiqueta("Label2", Linguagens2::Traduz(9512));
    Label3 = etiqueta("Label3", Linguagens2::Traduz(9513));
    Label4 = etiqueta("Label4", Linguagens2::Traduz(9514));
    Check1 = new QCheckBox(Linguagens2::Traduz(9515), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    CommandB::Propriedades botao;
    botao.Caption = Linguagens2::Traduz(9516);
    Command1 = new CommandB(botao, this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto *layout = new QVBoxLayout(this);
    for (QLabel *l : {Label1, Label2, Label3, Label4})
        layout->addWidget(l);
    auto *fim = new QHBoxLayout;
    fim->addWidget(Check1);
    fim->addStretch();
    fim->addWidget(Command1);
    layout->addLayout(fim);
    connect(Command1, &CommandB::Click, this, [this] { Command1_Click(); });
    DefineBotoesDialogo(Command1, Command1);
}

bool AvisoAutosMedicao::Avisa()
{
    const QString valor =
        settings::GetSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), avisoChave(), QStringLiteral("0")).trimmed();
    bool numero = false;
    // A number counts as yes when it is not 0, so "1" and "-1" both show the notice. Text that is
    // no number counts only when it is "True" in any case; an empty value or other text means no.
    const int n = valor.toInt(&numero);
    return numero ? n != 0 : valor.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void AvisoAutosMedicao::Command1_Click()
{
    close();
}

void AvisoAutosMedicao::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    // Off to the right of where it opens, so that the editor loading behind it stays in sight.
    if (!m_deslocado && !evento->spontaneous()) {
        // The shift is relative to the current position, so repeating it would push the window
        // further right at each show. Spontaneous events, such as a restore from the task bar, are
        // left out as well.
        m_deslocado = true;
        move(x() + ui::twips::toPixelsX(5000), y());
    }
}

void AvisoAutosMedicao::closeEvent(QCloseEvent *evento)
{
    // The tick means "not again", hence the inversion: ticked stores "0", unticked stores "1".
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), avisoChave(),
                          Check1->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
    ChildWindow::closeEvent(evento);
}
