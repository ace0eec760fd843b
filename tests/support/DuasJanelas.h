#pragma once

// Two windows on one record, checked alike for every editor: the same field typed in both (the
// second save is refused, naming the field by its caption and the value now stored, and that
// window shows it), two different fields (both kept), and the record deleted meanwhile (said to
// be gone, nothing recreated). An area's tests give each editor as a row of a table and run the
// three situations over it; the registry walk reads the forms those tables cover.

#include "TestSupport.h"

#include "common/Linguagens2.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

enum class SituacaoDuasJanelas { MesmoCampo, CamposDiferentes, Eliminado };

inline std::ostream &operator<<(std::ostream &os, SituacaoDuasJanelas s)
{
    return os << (s == SituacaoDuasJanelas::MesmoCampo ? "MesmoCampo" : s == SituacaoDuasJanelas::CamposDiferentes ? "CamposDiferentes" : "Eliminado");
}

// One editor as the checks drive it, over the area's fixture F.
template <class F>
struct EditorDuasJanelas
{
    QString forma; // the registered form it covers
    std::function<void(F &)> guarda; // stores the record the windows open on
    std::function<std::shared_ptr<QObject>(F &)> abre; // a window loaded on it
    // The user types texto into field 0 or 1 of the window and it is saved.
    std::function<void(F &, QObject &janela, int campo, const QString &texto)> escreve;
    std::function<QString(F &, int campo)> guardado;              // the field as the file holds it
    std::function<QString(F &, QObject &janela, int campo)> mostrado; // the field as the window shows it
    std::function<void(F &)> elimina;  // another user deletes the record
    std::function<int(F &)> registos;  // how many records of its kind the file holds
    QString rotulo;                    // field 0's caption, as the refusal names it
    QString texto[2];                  // field 0 typed in the first and in the second window
    QString textoOutro;                // field 1 typed in the second window
    QString guardadoPrimeiro;          // field 0 as stored from the first window
    QString guardadoOutro;             // field 1 as stored from the second
    QString mostradoPrimeiro;          // field 0 from the first window as its box shows it

    // The common row: each text stored and shown as it was typed.
    void textos(const QString &r, const QString &primeiro, const QString &segundo, const QString &outro)
    {
        rotulo = r;
        texto[0] = primeiro;
        texto[1] = segundo;
        textoOutro = outro;
        guardadoPrimeiro = mostradoPrimeiro = primeiro;
        guardadoOutro = outro;
    }
};

// The forms a table covers, in its order.
template <class F>
std::vector<QString> formasDosEditores(const std::vector<EditorDuasJanelas<F>> &editores)
{
    std::vector<QString> formas;
    for (const auto &e : editores)
        formas.push_back(e.forma);
    return formas;
}

// The row of a table that covers forma.
template <class F>
EditorDuasJanelas<F> editorDaForma(const std::vector<EditorDuasJanelas<F>> &editores, const QString &forma)
{
    for (const auto &e : editores)
        if (e.forma == forma)
            return e;
    ADD_FAILURE() << "no row for " << forma.toStdString();
    return {};
}

// The questions asked so far, for a failure message.
inline std::string perguntasFeitas()
{
    QStringList textos;
    for (const auto &q : scriptedHost().asked())
        textos << q.text;
    return textos.join(u'\n').toStdString();
}

// Runs one situation over one editor.
template <class F>
void verificaDuasJanelas(F &f, const EditorDuasJanelas<F> &e, SituacaoDuasJanelas situacao)
{
    if (!e.guarda)
        return;
    e.guarda(f);
    std::shared_ptr<QObject> um = e.abre(f), dois = e.abre(f);
    ASSERT_TRUE(um && dois);
    switch (situacao) {
    case SituacaoDuasJanelas::MesmoCampo:
        e.escreve(f, *um, 0, e.texto[0]);
        EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(e.rotulo, e.mostradoPrimeiro));
        e.escreve(f, *dois, 0, e.texto[1]);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(e.guardado(f, 0).toStdString(), e.guardadoPrimeiro.toStdString());
        EXPECT_EQ(e.mostrado(f, *dois, 0).toStdString(), e.mostradoPrimeiro.toStdString()) << "shows what is stored";
        break;
    case SituacaoDuasJanelas::CamposDiferentes:
        e.escreve(f, *um, 0, e.texto[0]);
        e.escreve(f, *dois, 1, e.textoOutro);
        EXPECT_TRUE(scriptedHost().asked().isEmpty()) << perguntasFeitas();
        EXPECT_EQ(e.guardado(f, 0).toStdString(), e.guardadoPrimeiro.toStdString());
        EXPECT_EQ(e.guardado(f, 1).toStdString(), e.guardadoOutro.toStdString());
        break;
    case SituacaoDuasJanelas::Eliminado: {
        const int antes = e.registos(f);
        e.elimina(f);
        scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
        e.escreve(f, *um, 0, e.texto[0]);
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(e.registos(f), antes - 1) << "nothing recreated";
        break;
    }
    }
    scriptedHost().reset();
}

// The three situations over every row of a table of editors (a function of no arguments), as
// tests of the fixture F, which is a TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>;
// the table is made inside each test, once the texts and the regional settings are loaded.
#define DUAS_JANELAS_TESTES(F, tabela) DUAS_JANELAS_TESTES_EM(F, F, tabela)

// The same over a firm's shared databases on both engines, for a fixture F told its engine by its
// member motor before its SetUp (as the cost-control fixture is): the server's variant is a
// suite of its own, FServidor, which the test runner runs beside the files'.
#define DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(F, tabela)                                                                \
    DUAS_JANELAS_TESTES_EM(F, F, tabela);                                                                            \
    class F##Servidor : public F                                                                                     \
    {                                                                                                                \
    public:                                                                                                          \
        F##Servidor() { this->motor = Motor::Servidor; }                                                             \
    };                                                                                                               \
    DUAS_JANELAS_TESTES_EM(F##Servidor, F, tabela)

// The situations as tests of the fixture S, which is F or derives from it, over F's table.
#define DUAS_JANELAS_TESTES_EM(S, F, tabela)                                                                           \
    TEST_P(S, TwoWindowsOnOneRecordLoseNothing)                                                                     \
    {                                                                                                               \
        verificaDuasJanelas<F>(*this, editorDaForma(tabela(), std::get<0>(GetParam())), std::get<1>(GetParam())); \
    }                                                                                                               \
    INSTANTIATE_TEST_SUITE_P(                                                                                       \
        Editores, S,                                                                                                \
        ::testing::Combine(::testing::ValuesIn(formasDosEditores(tabela())),                                        \
                           ::testing::Values(SituacaoDuasJanelas::MesmoCampo, SituacaoDuasJanelas::CamposDiferentes, \
                                             SituacaoDuasJanelas::Eliminado)),                                      \
        [](const auto &info) {                                                                                      \
            std::ostringstream nome;                                                                                \
            nome << std::get<0>(info.param).toStdString() << '_' << std::get<1>(info.param);                        \
            return nome.str();                                                                                      \
        })
