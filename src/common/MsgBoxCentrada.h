#pragma once

#include "common/MensagensUtilizador.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Every message, question and one-line prompt of the program. The texts come already translated;
// the boxes are shown by the dialog host, so a test answers them.
namespace MsgBoxCentrada {

// The styles, answers and messages of the computations, under the message boxes' name.
using MensagensUtilizador::Estilo;
using MensagensUtilizador::Resposta;
using enum MensagensUtilizador::Estilo;
using enum MensagensUtilizador::Resposta;
using MensagensUtilizador::Mensagem;
using MensagensUtilizador::Mensagens;

// Where a box goes: 0..5 corners and edges of the work area, 6 its centre, 7 centred on the
// window in front (what every caller asks for).
constexpr int PosicaoPrimeiroPlano = 7;

// The placement of the box being shown.
extern int PosicaoCaixa;

// Shows a message box and returns the Resposta of the button pressed. buttons is an Estilo (the
// classic style value: button set + icon + default button). An empty title becomes "Brevantix",
// also in the caller's variable.
int MostraMensagem(const QString &prompt, int buttons, QString &title, const QString &helpFile = {},
                   int helpContext = 0, int placement = PosicaoPrimeiroPlano);
int MostraMensagem(const QString &prompt, int buttons = 0, const QString &title = {},
                   const QString &helpFile = {}, int helpContext = 0,
                   int placement = PosicaoPrimeiroPlano);

// A one-line prompt: the typed text, or the empty text when the user cancelled. The title is
// shown as given, also when empty.
QString PedeTexto(const QString &prompt, const QString &title = {}, const QString &defaultText = {});
// The same prompt for callers that must not go on after Cancel: nothing when cancelled.
std::optional<QString> PedeTextoOuCancela(const QString &prompt, const QString &title = {},
                                          const QString &defaultText = {});

// Shows a message a computation gave; the messages, in order, each in its own box.
void Mostra(const Mensagem &mensagem);
void MostraMensagens(const Mensagens &mensagens);

// The primary screen less the task bar.
QRect ObtemAreaTrabalho();

// Where a box of size caixa goes in placement modo, given the work area and the rectangle of the
// window in front. Centred coordinates are computed in floating point and rounded once, a half to
// the even integer; in modes 2, 5 and 6 they are measured from the screen's origin, not from the
// work area's edge.
QPoint PosicaoDaCaixa(int modo, const QRect &areaTrabalho, const QRect &primeiroPlano, const QSize &caixa);

} // namespace MsgBoxCentrada
