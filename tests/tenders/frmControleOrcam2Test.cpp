/*
 * Drives the tender record editor as a user would, from opening a record to pressing Ok. A typical
 * test puts a row in the table, opens it with abre(), changes the boxes and calls Ok_Click(), then
 * compares the stored row and, for awards, the backlog lines. Dialogs are answered by the scripted
 * host, so an expected message is queued before the step that raises it, and drained() then shows
 * that it did appear. A refused save leaves the window open and the record as it was.
 */
#include "tenders/FixtureOrcamentos.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/controls/LimiteTexto.h"
#include "tenders/register/frmControleOrcam2.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

class frmControleOrcam2Test : public FixtureOrcamentos
{
protected:
    // The properties go in before show(), so that they are in place when the window loads its
    // record. The QPointer becomes null if the window deletes itself on closing, so the tests can
    // call delete on j.data() either way: deleting null does nothing.
    QPointer<frmControleOrcam2> abre(qint64 id, const QString &novoNome = {})
    {
        auto *j = qobject_cast<frmControleOrcam2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
        j->setProperty("CODIGOOBRA", id);
        j->setProperty("NomeObra", QStringLiteral("26001-Escola"));
        j->setProperty("NovoNomeObra", novoNome);
        j->show();
        return j;
    }

    // Types into a box and leaves it, as a user does.
    static void escreve(QLineEdit *caixa, const QString &texto)
    {
        QFocusEvent entra(QEvent::FocusIn);
        QApplication::sendEvent(caixa, &entra);
        caixa->setText(texto);
        // setText does not emit textEdited, which Qt keeps for changes made by the user, so the
        // signal is sent by hand.
        Q_EMIT caixa->textEdited(texto);
        QFocusEvent sai(QEvent::FocusOut);
        QApplication::sendEvent(caixa, &sai);
    }

    // An awarded tender being saved: its award date, its value and "Sim".
    static void adjudica(frmControleOrcam2 &j, const QString &data, const QString &valor = QStringLiteral("1.000,00"))
    {
        j.Combo2->setCurrentIndex(0);
        j.Text3->setText(data);
        j.Text1[8]->setText(valor);
    }
};

TEST_F(frmControleOrcam2Test, TheDeliveryTermSetsTheThreeDeadlinesFromTheSendDate)
{
    const qint64 id = orcamento({{"ref", "24001"}, {"dataenviodr", db::Value(QDate(2024, 3, 1))}, {"prazoentrega", "10"},
                                 {"dataentregainicial", db::Value(QDate(2024, 3, 20))}});
    QPointer<frmControleOrcam2> j = abre(id);
    ASSERT_TRUE(j && j->carregado());
    // What was stored shows as stored.
    EXPECT_EQ(j->Text8->text(), QStringLiteral("20/03/2024"));
    // Delivery is the send date plus the term, clarifications a third of the term and errors five
    // sixths. From 1 March, 90 days give 90, 30 and 75, hence 30 May, 31 March and 15 May. For 100
    // days the parts are 33.33 and 83.33, which count as 33 and 83: 3 April and 23 May.
    const struct
    {
        const char *prazo, *entrega, *esclarecimentos, *erros;
    } casos[] = {{"90", "30/05/2024", "31/03/2024", "15/05/2024"}, {"100", "09/06/2024", "03/04/2024", "23/05/2024"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.prazo);
        escreve(j->Text9, QString::fromLatin1(c.prazo));
        EXPECT_EQ(j->Text8->text(), QString::fromLatin1(c.entrega));
        EXPECT_EQ(j->Text6->text(), QString::fromLatin1(c.esclarecimentos));
        EXPECT_EQ(j->Text7->text(), QString::fromLatin1(c.erros));
    }
    j->close();
}

TEST_F(frmControleOrcam2Test, ATypedValueThatCannotBeReadIsRefusedAndTheOldTextComesBack)
{
    const qint64 id = orcamento({{"ref", "24001"}, {"precobase", "1500"}, {"obra", ""}, {"analiseprevia", 1},
                                 {"analiseprevia_nome", "outro.utilizador"}});
    QPointer<frmControleOrcam2> j = abre(id, QStringLiteral("Escola Nova"));
    ASSERT_TRUE(j);
    // The record's obra is empty, so the pending name fills the box.
    EXPECT_EQ(j->Text1[2]->text(), QStringLiteral("Escola Nova"));
    EXPECT_TRUE(j->Option1->isChecked());
    EXPECT_EQ(j->Text10->text(), QStringLiteral("outro.utilizador"));
    const QString mil = FuncoesPublicas::FormataNumero(1500, 2);
    EXPECT_EQ(j->Text1[5]->text(), mil);
    // Common number parsers accept NaN and inf, so they have to be refused as firmly as abc. The
    // box returns to the last good amount.
    for (const char *texto : {"abc", "NaN", "inf"}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«%1»").arg(QString::fromLatin1(texto)));
        escreve(j->Text1[5], QString::fromLatin1(texto));
        EXPECT_EQ(j->Text1[5]->text(), mil) << texto;
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«31/02/2024»"));
    escreve(j->Text3, QStringLiteral("31/02/2024"));
    // Text3 was empty before, so empty is the old text that comes back.
    EXPECT_EQ(j->Text3->text(), QString());
    escreve(j->Text1[5], QStringLiteral("2000"));
    EXPECT_EQ(j->Text1[5]->text(), FuncoesPublicas::FormataNumero(2000, 2));
    EXPECT_TRUE(scriptedHost().drained());
    j->close();
}

TEST_F(frmControleOrcam2Test, ATextLongerThanItsFieldIsRefusedWithItsLimitAndNothingIsSaved)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", ""}, {"donoobra", "Câmara"}});
    // The limit is read from the table itself, so the test follows the field if its length
    // changes.
    const int limite = LimiteTexto::DoCampo(db::Database::open(caminhoOrcam()), QStringLiteral("orcam"), QStringLiteral("obra"));
    ASSERT_GT(limite, 0);
    // The pending name of a new folder may be longer than the field: the box holds it whole.
    QPointer<frmControleOrcam2> j = abre(id, QString(limite + 1, QLatin1Char('x')));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->Text1[2]->text().size(), limite + 1);
    EXPECT_EQ(LimiteTexto::DaCaixa(*j->Text1[3]),
              LimiteTexto::DoCampo(db::Database::open(caminhoOrcam()), QStringLiteral("orcam"), QStringLiteral("donoobra")))
        << "typing stops at the field's length";
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«Obra» tem %1 caracteres e o campo só aceita %2").arg(limite + 1).arg(limite));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(campo(id, "obra"), QString());

    // Exactly limite characters are allowed; one more was refused above.
    j->Text1[2]->setText(QString(limite, QLatin1Char('x')));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(id, "obra"), QString(limite, QLatin1Char('x')));
}

TEST_F(frmControleOrcam2Test, ABoxCountsCharactersBeyondTheBasicPlaneAsTheFieldDoes)
{
    const qint64 id = orcamento({{"ref", "26002"}, {"donoobra", ""}});
    const int limite = LimiteTexto::DoCampo(db::Database::open(caminhoOrcam()), QStringLiteral("orcam"), QStringLiteral("donoobra"));
    ASSERT_GT(limite, 1);
    const QString obreiro = QString::fromUtf8("\xF0\x9F\x91\xB7"); // one character, two UTF-16 units
    QPointer<frmControleOrcam2> j = abre(id);
    ASSERT_TRUE(j);
    QLineEdit &dono = *j->Text1[3];
    // A paste past the limit keeps whole characters up to it.
    dono.setFocus();
    dono.insert(obreiro.repeated(limite + 5));
    // size() would give twice this number, as these characters take two units each.
    EXPECT_EQ(LimiteTexto::Comprimento(dono.text()), limite);
    EXPECT_EQ(dono.text(), obreiro.repeated(limite));
    // Typing at the limit adds nothing; after a letter at the start the last character goes whole.
    dono.end(false);
    dono.insert(QStringLiteral("a"));
    EXPECT_EQ(dono.text(), obreiro.repeated(limite));
    // One place is left. The a takes it and the b is dropped, so the text is again limite
    // characters long.
    dono.setText(obreiro.repeated(limite - 1));
    dono.home(false);
    dono.insert(QStringLiteral("ab"));
    EXPECT_EQ(dono.text(), QStringLiteral("a") + obreiro.repeated(limite - 1));
    dono.setText(obreiro.repeated(limite));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(id, "donoobra"), obreiro.repeated(limite));
}

TEST_F(frmControleOrcam2Test, TheReferenceMustBeFiveDigitsAndNoOtherTendersOne)
{
    orcamento({{"ref", "24002"}});
    const qint64 id = orcamento({{"ref", "24001"}});
    // The refused rows get one check further each time: 1234 is too short, 12a45 has five
    // characters but a letter, 12,50 reads as a number but has a comma, and 24002 is well formed
    // but taken. 00123 keeps its zeros, as the reference is stored as text.
    const struct
    {
        const char *ref;
        const char *mensagem; // nullptr: saved
    } casos[] = {{"1234", "deve ter 5 digitos"}, {"12a45", "deve ser numérico"}, {"12,50", "apenas conter algarismos"},
                 {"24002", "já pertence a outro orçamento"}, {"00123", nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ref);
        scriptedHost().reset();
        QPointer<frmControleOrcam2> j = abre(id);
        j->Text1[1]->setText(QString::fromLatin1(c.ref));
        if (c.mensagem)
            scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(c.mensagem));
        j->Ok_Click();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(j->gravacaoFalhou(), c.mensagem != nullptr);
        EXPECT_EQ(j->isVisible(), c.mensagem != nullptr);
        EXPECT_EQ(campo(id, "ref"), c.mensagem ? QStringLiteral("24001") : QStringLiteral("00123"));
        delete j.data();
    }
}

TEST_F(frmControleOrcam2Test, AnAwardJoinsTheBacklogOfItsMonthAndTheMonthsAcceptedAfterIt)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", "Escola"}});
    // March already has a line, so nothing is carried forward from the month before, unlike in the
    // January test below.
    linhaAdj(QDate(2026, 3, 1), QStringLiteral("25009 - Ponte"), 10);
    QPointer<frmControleOrcam2> j = abre(id);
    // Awarded without a date: the date is asked first, even without a value.
    j->Combo2->setCurrentIndex(0);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Tem de introduzir a data de adjudicação"));
    j->Ok_Click();
    EXPECT_TRUE(j->gravacaoFalhou());

    adjudica(*j, QStringLiteral("15/03/2026"), QStringLiteral("1.234,50"));
    // The award month is told first, then the months after it are offered one by one. April is
    // accepted and May cancelled, so the backlog gets a line for April and none for May.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A data de adjudicação é março/2026\nNão foram adicionados"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Adicionar ao mês abril/2026?"));
    scriptedHost().expectMessage(MsgAnswer::Cancel, QStringLiteral("Adicionar ao mês maio/2026?"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("A obra foi adicionada às obras em carteira do mês de março/2026"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained()) << scriptedHost().pending().join(u'\n').toStdString();
    EXPECT_FALSE(j->gravacaoFalhou());
    // The award month's line carries the award date, the later month's its first day.
    EXPECT_EQ(carteira(), (QStringList{QStringLiteral("2026-03-01 25009 - Ponte 10"), QStringLiteral("2026-03-15 26001 - Escola 1234.5"),
                                       QStringLiteral("2026-04-01 26001 - Escola 1234.5")}));
    // 0 is the stored form of Sim, the first entry of Combo2, and not a sign of no award.
    EXPECT_EQ(campo(id, "resultado_adjudicada"), QStringLiteral("0"));
    EXPECT_EQ(campo(id, "resultado_dataadjudicacao"), QStringLiteral("2026-03-15"));
    EXPECT_EQ(campo(id, "valorproposta"), QStringLiteral("1234.5"));
    // Fields nobody touched stay as they were.
    EXPECT_EQ(campo(id, "precobase"), QStringLiteral("<null>"));
    delete j.data();

    // Saved again, still awarded: nothing more.
    scriptedHost().reset();
    j = abre(id);
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
    EXPECT_EQ(carteira().size(), 3);
    delete j.data();
}

TEST_F(frmControleOrcam2Test, AJanuaryAwardFirstCarriesDecemberForward)
{
    // The clock is set ahead of the steps that may read it, and January 2026 becomes the current
    // month.
    Relogio::DefineAgora(QDateTime(QDate(2026, 1, 20), QTime(9, 0)));
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", "Escola"}});
    // January has no lines yet, so December's are copied to 1 January with their amounts and the
    // originals stay. The new award is added on its own date.
    linhaAdj(QDate(2025, 12, 1), QStringLiteral("25009 - Ponte"), 10);
    QPointer<frmControleOrcam2> j = abre(id);
    adjudica(*j, QStringLiteral("10/01/2026"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Este mês não tem obras adjudicadas"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("adicionada às obras em carteira do mês de janeiro/2026"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(carteira(), (QStringList{QStringLiteral("2025-12-01 25009 - Ponte 10"), QStringLiteral("2026-01-01 25009 - Ponte 10"),
                                       QStringLiteral("2026-01-10 26001 - Escola 1000")}));
    delete j.data();
}

TEST_F(frmControleOrcam2Test, AWithdrawnAwardLeavesItsAwardMonthOnly)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", "Escola"}, {"resultado_adjudicada", "0"},
                                 {"resultado_dataadjudicacao", "2026-03-15"}, {"valorproposta", "100"}});
    // The lines say Escola antiga while the record says Escola, so they can be found by the
    // reference but not by the whole name.
    linhaAdj(QDate(2026, 3, 15), QStringLiteral("26001 - Escola antiga"), 100);
    // The April line survives: just the award month is cleaned, and the second message tells the
    // user to remove the others by hand.
    linhaAdj(QDate(2026, 4, 1), QStringLiteral("26001 - Escola antiga"), 100);
    QPointer<frmControleOrcam2> j = abre(id);
    j->Combo2->setCurrentIndex(1);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("eliminada das obras em carteira do mês de março/2026"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("terão de ser eliminados manualmente"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(carteira(), QStringList{QStringLiteral("2026-04-01 26001 - Escola antiga 100")});
    EXPECT_EQ(campo(id, "resultado_adjudicada"), QStringLiteral("1"));
    delete j.data();

    // Withdrawn again from an award whose stored date cannot be read: the backlog is left alone.
    const qint64 outro = orcamento({{"ref", "26002"}, {"resultado_adjudicada", "0"}, {"resultado_dataadjudicacao", "ontem"}});
    scriptedHost().reset();
    j = abre(outro);
    // The third entry is stored as -1 and not as 2, so an index of Combo2 is not the stored code.
    j->Combo2->setCurrentIndex(2);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("(«ontem») não é uma data"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(outro, "resultado_adjudicada"), QStringLiteral("-1"));
    EXPECT_EQ(carteira().size(), 1);
    delete j.data();
}

TEST_F(frmControleOrcam2Test, TechnicalMeritIsAWholePercentHalvesToEven)
{
    const qint64 id = orcamento({{"ref", "26001"}});
    // 85.5 goes up to 86 and 84.5 down to 84, both to the even neighbour; rounding halves up would
    // give 85 for the second. An emptied box stores an empty text, not null.
    for (const auto &[typed, stored] : {std::pair{"85,5", "86"}, std::pair{"84,5", "84"}, std::pair{"", ""}}) {
        SCOPED_TRACE(typed);
        QPointer<frmControleOrcam2> j = abre(id);
        j->Text1[18]->setText(QString::fromLatin1(typed));
        j->Ok_Click();
        EXPECT_FALSE(j->gravacaoFalhou());
        EXPECT_EQ(campo(id, "analise_valiatecnica"), QString::fromLatin1(stored));
        delete j.data();
    }
    // The saves above chose nothing in Combo3, so the analysis date stayed null. Choosing an entry
    // and saving fills it in; left(10) compares the day without a time that may follow.
    EXPECT_EQ(campo(id, "analise_data"), QStringLiteral("<null>"));
    QPointer<frmControleOrcam2> j = abre(id);
    j->Combo3->setCurrentIndex(0);
    j->Ok_Click();
    EXPECT_EQ(campo(id, "analise_data").left(10), QStringLiteral("2026-06-18"));
    delete j.data();
}

TEST_F(frmControleOrcam2Test, AMissingRecordIsToldAndNothingIsWritten)
{
    // The message comes while the window opens, so it is queued before abre(). The test adds no
    // row, so the id 999 finds nothing.
    scriptedHost().expectMessage(MsgAnswer::Ok, MensagemGravacao::TextoEliminado());
    QPointer<frmControleOrcam2> j = abre(999);
    EXPECT_FALSE(j->carregado());
    EXPECT_TRUE(scriptedHost().drained());
    delete j.data();
}

TEST_F(frmControleOrcam2Test, AnAmountPastWhatTheFieldHoldsIsRefusedWithTheLimitAndNothingIsSaved)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", ""}, {"valorproposta", "1000"}});
    QPointer<frmControleOrcam2> j = abre(id);
    ASSERT_TRUE(j && j->carregado());
    j->Text1[8]->setText(QStringLiteral("99999999999999999999"));
    // A valid change goes in along with the bad amount, to show that the save is refused as a
    // whole and not box by box.
    j->Text1[2]->setText(QStringLiteral("Escola"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("\"Valor da Proposta\" passa o maior montante"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(campo(id, "valorproposta").toDouble(), 1000.0);
    EXPECT_EQ(campo(id, "obra"), QString()) << "nothing of the record is written";

    j->Text1[8]->setText(QStringLiteral("8000"));
    // Saving again from the same window writes both changes, the name typed before the refusal
    // included.
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(id, "valorproposta").toDouble(), 8000.0);
    EXPECT_EQ(campo(id, "obra"), QStringLiteral("Escola"));
}
