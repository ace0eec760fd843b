#pragma once

#include <QString>

#include <vector>

// What a computation has to tell the user, given back to the window that shows it: the styles and
// answers of the message boxes as plain values, and a message with its style. Rooms without
// windows use these; only windows show them, through the message boxes, which take the same names.
namespace MensagensUtilizador {

// A box's style: one button set, at most one icon and the default button, joined with |.
enum Estilo : int {
    Ok = 0,
    OkCancelar = 1,
    AbortarRepetirIgnorar = 2,
    SimNaoCancelar = 3,
    SimNao = 4,
    RepetirCancelar = 5,
    Critico = 16,
    Pergunta = 32,
    Aviso = 48,
    Informacao = 64,
    SegundoBotao = 256, // the second button is the default
    TerceiroBotao = 512,
    PerguntaSimNao = Pergunta | SimNao,
};

// The button the user pressed.
enum Resposta : int {
    RespostaOk = 1,
    RespostaCancelar = 2,
    RespostaAbortar = 3,
    RespostaRepetir = 4,
    RespostaIgnorar = 5,
    Sim = 6,
    Nao = 7,
};

// A message for the user, already translated, the style of its box and its title (empty: the
// program's name).
struct Mensagem
{
    QString texto;
    int estilo = Ok;
    QString titulo = {};
};
using Mensagens = std::vector<Mensagem>;

} // namespace MensagensUtilizador
