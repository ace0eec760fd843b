#pragma once

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"
#include "planning/weeklyplan/windows/QuadroSemanal.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

// What a user does on a weekly board, through the window's own handlers.
namespace accoes_quadro {

inline int fundo(JanelaQuadroSemanal &j, int linha, int coluna)
{
    const ui::FlexCellStyle *s = j.MSFG->cellStyle(linha, coluna);
    return s && s->backColor >= 0 ? s->backColor : j.MSFG->BackColor();
}
inline QString texto(JanelaQuadroSemanal &j, int linha, int coluna) { return j.MSFG->TextMatrix(linha, coluna); }
inline void vai(JanelaQuadroSemanal &j, int linha, int coluna) { j.MSFG->select(linha, coluna, linha, coluna); }

// Types a text into a cell as the user does: a key opens the box, the box loses the focus.
inline void escreve(JanelaQuadroSemanal &j, int linha, int coluna, const QString &t, bool esc = false)
{
    vai(j, linha, coluna);
    int tecla = t.at(0).unicode();
    j.msfg_keydown(tecla, 0);
    int caracter = t.at(0).unicode();
    j.MSFG_KeyPress(caracter);
    j.TXT->setText(t);
    if (esc) {
        int escape = 27;
        j.TXT_KeyDown(escape, 0);
    }
    j.TXT_LostFocus();
}
inline void apaga(JanelaQuadroSemanal &j, int linha, int coluna)
{
    vai(j, linha, coluna);
    int tecla = 46;
    j.msfg_keydown(tecla, 0);
}
inline void clica(JanelaQuadroSemanal &j, int linha, int coluna, int shift = 0)
{
    vai(j, linha, coluna);
    j.MSFG_MouseDown(1, shift, 0, 0);
}

// Pastes at row 2 of the week's tasks a block of n lines "Tarefa i TAB Local i", as a spreadsheet
// copies it, and checks that every line is stored in order and shown.
inline void colaBlocoLongo(JanelaQuadroSemanal &j, const QDate &segunda, int n)
{
    namespace Col = planosemanal::Coluna;
    ASSERT_LT(j.MSFG->Rows(), n + 2) << "the block is longer than the board";
    QString bloco;
    for (int i = 1; i <= n; ++i)
        bloco += QStringLiteral("Tarefa %1\tLocal %1\r\n").arg(i);
    QGuiApplication::clipboard()->setText(bloco);
    vai(j, 2, Col::TarefaSemana);
    j.colar();
    const planosemanal::LinhasSemana semana = j.Loja().carregaSemana(segunda);
    ASSERT_EQ(int(semana.plano.size()), n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(semana.plano[std::size_t(i)].descricao, QStringLiteral("Tarefa %1").arg(i + 1));
        EXPECT_EQ(semana.plano[std::size_t(i)].local, QStringLiteral("Local %1").arg(i + 1));
    }
    ASSERT_GT(j.MSFG->Rows(), n + 1);
    EXPECT_EQ(texto(j, n + 1, Col::Objetivo), QStringLiteral("Local %1").arg(n));
}

} // namespace accoes_quadro
