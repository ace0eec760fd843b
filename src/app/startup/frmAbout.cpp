/*
 * Builds the about box in code and styles it: the constructor makes a picture, a version line and
 * a button inside one panel, Picture1, and places them by the picture's size. It then calls
 * Form_Load, which fills in the texts, gives the controls their colours and font and fixes the
 * dialog to the panel's size. The button's click ends the dialog as accepted.
 */
#include "app/startup/frmAbout.h"

#include "app/main/Icones.h"
#include "app/startup/VersaoPrograma.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/Linguagens2.h"

#include <QLabel>
#include <QLineEdit>

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral(" Brevantix"));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Image2 = new QLabel(Picture1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(Icones::ImagemAcerca());
    Image2->move(0, 0);
    Image2->adjustSize();
    lblVersion = new QLabel(Picture1);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    CommandB::Propriedades botao;
    botao.BackColor = RGB(228, 232, 237);
    Sair = new CommandB(botao, Picture1);
    Sair->setObjectName(QStringLiteral("Sair"));

    const int largura = Image2->width();
    // The picture's width sets the row under it: the label ends at largura - 140 and the button
    // starts at largura - 116, so 24 pixels stay between them.
    lblVersion->setGeometry(20, Image2->height() + 22, largura - 160, 22);
    Sair->setGeometry(largura - 116, Image2->height() + 18, 96, 28);
    Picture1->resize(largura, Image2->height() + 64);

    connect(Sair, &CommandB::Click, this, [this] { Sair_Click(); });
    Form_Load();
}

void frmAbout::Form_Load()
{
    lblVersion->setText(Linguagens2::Traduz(527) + QLatin1Char(' ') + VersaoPrograma::Texto());

    // One look for every control: a warm white, Arial 9; boxes of text a cooler white.
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSize(9);
    for (QWidget *w : findChildren<QWidget *>()) {
        const bool caixaTexto = qobject_cast<QLineEdit *>(w) != nullptr;
        // The button and its direct children keep the look CommandB gives them.
        if (qobject_cast<CommandB *>(w) || qobject_cast<CommandB *>(w->parentWidget()))
            continue;
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Window, caixaTexto ? QColor(250, 250, 252) : QColor(250, 250, 247));
        paleta.setColor(QPalette::WindowText, toQColor(RGB(16, 28, 31)));
        w->setPalette(paleta);
        w->setAutoFillBackground(w != Image2);
        w->setFont(letra);
    }
    // findChildren leaves out the dialog itself, so its background is set apart.
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(250, 250, 247));
    setPalette(paleta);

    Sair->setCaption(Linguagens2::Traduz(204));

    Picture1->move(0, 0);
    move(0, 0);
    setFixedSize(Picture1->size());
}

void frmAbout::Sair_Click()
{
    accept();
}
