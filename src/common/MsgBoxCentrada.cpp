/*
 * Shows the program's messages and prompts through the ui layer and works out where a box goes.
 * Every message ends in the MostraMensagem that takes the title by reference, and PedeTexto goes
 * through PedeTextoOuCancela. Both routes write the shared PosicaoCaixa before they call the ui
 * layer, and neither resets it afterwards. PosicaoDaCaixa depends on its arguments alone.
 */
#include "common/MsgBoxCentrada.h"

#include "platform/ui/DialogHost.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

int msgBoxArredonda(double v)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v)); // a half to the even integer
}

} // namespace

namespace MsgBoxCentrada {

int PosicaoCaixa = 0;

int MostraMensagem(const QString &prompt, int buttons, QString &title, const QString &helpFile,
                   int helpContext, int placement)
{
    // No help file is shown: every caller passes none.
    Q_UNUSED(helpFile);
    Q_UNUSED(helpContext);
    PosicaoCaixa = placement;
    if (title.isEmpty())
        title = QStringLiteral("Brevantix");
    return static_cast<int>(ui::MsgBox(prompt, buttons, title));
}

int MostraMensagem(const QString &prompt, int buttons, const QString &title, const QString &helpFile,
                   int helpContext, int placement)
{
    // The copy takes the default title in place of the caller's text. Being a non-const variable,
    // it also selects the other overload; passing title itself would call this function again
    // without end.
    QString titulo = title;
    return MostraMensagem(prompt, buttons, titulo, helpFile, helpContext, placement);
}

void Mostra(const Mensagem &mensagem)
{
    MostraMensagem(mensagem.texto, mensagem.estilo, mensagem.titulo);
}

void MostraMensagens(const Mensagens &mensagens)
{
    for (const Mensagem &m : mensagens)
        Mostra(m);
}

QString PedeTexto(const QString &prompt, const QString &title, const QString &defaultText)
{
    return PedeTextoOuCancela(prompt, title, defaultText).value_or(QString());
}

std::optional<QString> PedeTextoOuCancela(const QString &prompt, const QString &title,
                                          const QString &defaultText)
{
    PosicaoCaixa = PosicaoPrimeiroPlano;
    return ui::dialogHost().input(prompt, title, defaultText);
}

QRect ObtemAreaTrabalho()
{
    const QScreen *ecra = QGuiApplication::primaryScreen();
    return ecra ? ecra->availableGeometry() : QRect();
}

QPoint PosicaoDaCaixa(int modo, const QRect &areaTrabalho, const QRect &primeiroPlano, const QSize &caixa)
{
    const QRect &a = areaTrabalho;
    // One past the last pixel, unlike QRect::right(): in an area from 0 and 1920 wide, a box of
    // 300 starts at 1620 and ends flush with the edge.
    const int direita = a.x() + a.width();
    const int fundo = a.y() + a.height();
    const double centroX = (a.width() - caixa.width()) / 2.0;
    const double centroY = (a.height() - caixa.height()) / 2.0;
    switch (modo) {
    case 0: return {a.x(), a.y()};
    case 1: return {direita - caixa.width(), a.y()};
    case 2: return {msgBoxArredonda(centroX), a.y()};
    case 3: return {a.x(), fundo - caixa.height()};
    case 4: return {direita - caixa.width(), fundo - caixa.height()};
    case 5: return {msgBoxArredonda(centroX), fundo - caixa.height()};
    case 6: return {msgBoxArredonda(centroX), msgBoxArredonda(centroY)};
    case 7: {
        const QRect &f = primeiroPlano;
        // Halves are kept until the single rounding: a window at 101 and 800 wide with a box of
        // 301 gives 101 + 400 - 150.5 = 350.5, rounded to 350.
        return {msgBoxArredonda(f.x() + f.width() / 2.0 - caixa.width() / 2.0),
                msgBoxArredonda(f.y() + f.height() / 2.0 - caixa.height() / 2.0)};
    }
    default: return {0, 0};
    }
}

} // namespace MsgBoxCentrada
