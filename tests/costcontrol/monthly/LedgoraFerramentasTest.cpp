/*
 * Drives two tool windows through scripted dialogs and checks that each ends in a message
 * describing the change instead of making it. Every test first writes the outside tables with
 * escreve, opens its window by registered name, queues the expected messages and inputs, and only
 * then triggers the action that consumes them. The queue is ordered, so it doubles as a check on
 * the sequence of questions, and drained() proves that none was left unasked.
 */
#include "costcontrol/monthly/FixtureLedgora.h"

#include "costcontrol/sheet/frmControleCorrigirStocks.h"
#include "costcontrol/sheet/frmControleNovoFornecedor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QUrlQuery>

namespace {

class LedgoraFerramentasTest : public FixtureLedgora
{
protected:
    template <class Janela>
    Janela *abre(const char *nome)
    {
        // Janela must be the class registered under nome, since qobject_cast gives null for any
        // other type.
        auto *j = qobject_cast<Janela *>(WindowRegistry::create(QString::fromLatin1(nome), WindowRegistry::Policy::New));
        j->show();
        return j;
    }
};

TEST_F(LedgoraFerramentasTest, StockPostingsListAndCorrectionShowTheChangeWithoutWritingIt)
{
    // The postings are given out of date order, and one is a supplier's on site B2, to show that
    // the list sorts by date and takes in both sites.
    escreve({{1, QDate(2024, 3, 2)}, {2, QDate(2024, 1, 15), "E", 50, 2}, {3, QDate(2024, 2, 1), "S", 10, 5, 7, "F", "B2"}});
    auto *j = abre<frmControleCorrigirStocks>("frmControleCorrigirStocks");
    // Three postings and the header make four rows.
    ASSERT_EQ(j->MSFG->Rows(), 4);
    // The table's first column (ID) is shown nowhere; headers from the second on.
    EXPECT_EQ(j->MSFG->TextMatrix(0, 1), QStringLiteral("CODIGO"));
    EXPECT_EQ(j->MSFG->Cols(), 11);
    // Column 5 holds the document number. By date the order is 2 (15 January), 3 (1 February), 1
    // (2 March), so grid row 3 is posting 1, the one Corrige(3) works on below.
    EXPECT_EQ(j->MSFG->TextMatrix(1, 5), QStringLiteral("2"));
    EXPECT_EQ(j->MSFG->TextMatrix(3, 5), QStringLiteral("1"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, 10), QStringLiteral("15/01/2024"));

    // An unknown site, then a date that is none: a message each, nothing more.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("deseja alterar a fatura de C (cliente/fornecedor) nº 1 no valor de 10"));
    // The site is asked before the date, and a refused site ends the run: no confirmation or date
    // question follows.
    scriptedHost().expectInput(QStringLiteral("a1"), QStringLiteral("lançada na obra A1"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("O stock da fatura não corresponde a um existente!"));
    j->Corrige(3);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("deseja alterar"));
    scriptedHost().expectInput(QStringLiteral("Évora 1"), QStringLiteral("Introduza o nome da nova obra:"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Tem a certeza"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("alterar a data do lançamento"));
    // February has no 31st, so the text is refused although it has the shape of a date. The site
    // accepted just before is dropped with it.
    scriptedHost().expectInput(QStringLiteral("31/02/2024"), QStringLiteral("lançada na data 02/03/2024"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("31/02/2024"));
    j->Corrige(3);
    // A valid site and date: the posting and the change are shown, to be made in that program.
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("deseja alterar"));
    scriptedHost().expectInput(QStringLiteral("Évora 1"), QStringLiteral("nova obra"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Tem a certeza"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("alterar a data"));
    scriptedHost().expectInput(QStringLiteral("05/03/2024"), QStringLiteral("nova data"));
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Tem a certeza"));
    // One message reports both changes, old value and new, and it comes only after site and date
    // have each been confirmed.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok,
                                 QStringLiteral("Lançamento (registo 1): CF C, documento FT, nº 1, id L1, valor unitário 10, obra A1, data 02/03/2024.\n\n"
                                                "Obra: de «A1» para «Évora 1».\nData: de 02/03/2024 para 05/03/2024."));
    j->Corrige(3);
    EXPECT_TRUE(scriptedHost().drained());
    verificaIntactas();
}

TEST_F(LedgoraFerramentasTest, NewSupplierIsCheckedThenShownAsTheRecordToCreate)
{
    escreve({});
    auto *j = abre<frmControleNovoFornecedor>("frmControleNovoFornecedor");
    // Only the name is filled in, so the check for missing fields answers first. The window keeps
    // its fields between clicks, and each later step changes just what the previous message
    // complained about.
    j->Text1->setText(QStringLiteral("Sá & Filhos"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Complete os dados em falta"));
    j->Ok_Click();
    j->Text2->setText(QStringLiteral("Rua Nova"));
    // The letter in the postal code is reported before the tax number, although that number is
    // already one in use.
    j->Text5->setText(QStringLiteral("47a0"));
    j->Text6->setText(QStringLiteral("123"));
    j->Text7->setText(QStringLiteral("Braga"));
    j->Text8->setText(QStringLiteral("123456789 "));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Código Postal não é numerico!"));
    j->Ok_Click();
    j->Text5->setText(QStringLiteral("4700"));
    // A number held with spaces around it is the same number.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("contribuinte:\nBetões do Minho"));
    j->Ok_Click();
    // The beginning of a number held is another number; the code follows every record's.
    j->Text8->setText(QStringLiteral("12345"));
    // "12345" is the start of the number refused above, so a prefix comparison would wrongly
    // report it as taken. The message gives the postal code both as stored, 4700.123, and as
    // written, 4700-123.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Código 91: Sá & Filhos, morada Rua Nova, código postal 4700.123 (4700-123 Braga)"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());

    // The web search: https, the name and "nif" as one encoded value.
    const QUrl url = j->EnderecoPesquisa();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/search"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("Sá & Filhos nif"));
    // The "&" in the name has to be percent-encoded; left bare it would end the value of q and
    // begin a second query item.
    EXPECT_EQ(QUrlQuery(url).queryItems().size(), 1);
    EXPECT_EQ(frmControleNovoFornecedor::EnderecoRegisto().path(), QStringLiteral("/Pesquisa.aspx"));
    // The setting is read on each call, so the open window sees the new value at once. Text that
    // cannot serve as an address yields an empty URL.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("PesquisaWebFornecedores"), QStringLiteral("a b/c"));
    EXPECT_TRUE(j->EnderecoPesquisa().isEmpty());
    // Takes the unusable value out of the setting again before the test ends.
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("PesquisaWebFornecedores"), QString());
    verificaIntactas();
}

} // namespace
