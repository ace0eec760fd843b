/*
 * Covers the smaller windows around a tender record: the folder state, the people responsible and
 * the platform link. Changing the state renames the tender's folder on disk, so those tests
 * compare folder names, while the other two windows write to the record and are checked through
 * campo(). Where one window opens another, a modal handler is queued first; it takes the place of
 * the user, reads the properties handed over or fills the window in, and ends it.
 */
#include "support/Fixture.h"
#include "tenders/FixtureOrcamentos.h"

#include "common/CommandB.h"
#include "costcontrol/data/BaseControlo.h"
#include "platform/ui/FlexGrid.h"
#include "tenders/register/PopUpOrcam.h"
#include "tenders/register/frmControleOrcam.h"
#include "tenders/register/frmControleOrcam2.h"
#include "tenders/register/frmControleOrcam2Link.h"
#include "tenders/register/frmControleOrcam3.h"
#include "tenders/register/frmControleOrcamResp.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

class frmControleOrcam3Test : public FixtureOrcamentos
{
protected:
    QPointer<frmControleOrcam3> abre(const QString &ref, const QString &estado)
    {
        auto *j = qobject_cast<frmControleOrcam3 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam3")));
        j->setProperty("NomeObra", QString(ref + QStringLiteral("-Escola")));
        j->setProperty("referencia", ref);
        j->setProperty("Estado", estado);
        j->show();
        return j;
    }

    // Sorted by name, so the result can be compared with a fixed list. Digits come before letters,
    // which moves a folder when its prefix changes.
    QStringList pastas() const { return QDir(orcamentos).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
};

TEST_F(frmControleOrcam3Test, TheStateTextSelectsItsOptionAndDate)
{
    // opcao is an index into Option. The EO/ prefix is cut and its date goes to Text2. C has to
    // match as a whole, because Concurso starts with the same letter and is taken as delivery text
    // in Text1.
    const struct
    {
        const char *estado;
        int opcao;
        const char *entrega, *erros;
    } casos[] = {{"EO/2024.03.15", 2, "", "2024.03.15"}, {"C", 6, "", ""}, {"Concurso", 1, "Concurso", ""},
                 {"Suspenso", 3, "", ""}, {"T-AA", 8, "", ""}, {"NR", 7, "", ""}, {"2024.03.15", 1, "2024.03.15", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.estado);
        QPointer<frmControleOrcam3> j = abre(QStringLiteral("12345"), QString::fromUtf8(c.estado));
        EXPECT_EQ(j->EstadoSeleccionado(), c.opcao);
        EXPECT_EQ(j->Text1->text(), QString::fromLatin1(c.entrega));
        EXPECT_EQ(j->Text2->text(), QString::fromLatin1(c.erros));
        EXPECT_EQ(j->Text1->isVisible(), c.opcao == 1);
        EXPECT_EQ(j->Text2->isVisible(), c.opcao == 2);
        delete j.data();
    }
}

TEST_F(frmControleOrcam3Test, OkRenamesTheFolderFromTheReferenceAfterItsPrefix)
{
    // The reference stands twice in this name, and the new prefix goes before the first one.
    // C-112345-Outra contains 12345 inside a longer number and must be left alone.
    pastaOrcamento(QStringLiteral("2024.01.10-12345 Escola 12345"));
    pastaOrcamento(QStringLiteral("C-112345-Outra"));
    QPointer<frmControleOrcam3> j = abre(QStringLiteral("12345"), QStringLiteral("2024.01.10"));
    j->Option[7]->setChecked(true);
    j->Ok_Click();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(pastas(), (QStringList{QStringLiteral("C-112345-Outra"), QStringLiteral("NR-12345 Escola 12345")}));
    delete j.data();

    // Back in delivery with a date; an unchanged state renames nothing.
    j = abre(QStringLiteral("12345"), QStringLiteral("NR"));
    j->Option[1]->setChecked(true);
    j->Text1->setText(QStringLiteral("2024.03.15"));
    j->Ok_Click();
    delete j.data();
    j = abre(QStringLiteral("12345"), QStringLiteral("2024.03.15"));
    // The same state and date give the name the folder already has, which must not be reported as
    // an existing folder.
    j->Ok_Click();
    delete j.data();
    EXPECT_EQ(pastas(), (QStringList{QStringLiteral("2024.03.15-12345 Escola 12345"), QStringLiteral("C-112345-Outra")}));
    EXPECT_TRUE(scriptedHost().asked().isEmpty());
}

TEST_F(frmControleOrcam3Test, ADatedStateNeedsADateAndAnExistingFolderIsNotReplaced)
{
    pastaOrcamento(QStringLiteral("T-AB-12345-Escola"));
    pastaOrcamento(QStringLiteral("C-12345-Escola"));
    // Concurso selects the delivery option and fills its box, but it cannot become a folder
    // prefix, so Ok refuses it.
    QPointer<frmControleOrcam3> j = abre(QStringLiteral("12345"), QStringLiteral("Concurso"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«Concurso» não é uma data"));
    j->Ok_Click();
    EXPECT_TRUE(j->isVisible());
    // Option 2 reads its date from Text2, which is empty, hence the empty quotes in the message.
    j->Option[2]->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("«» não é uma data"));
    j->Ok_Click();
    EXPECT_TRUE(j->isVisible());
    // The tender's folder is the first listed, C-; T-AB- is taken.
    j->Option[4]->setChecked(true);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Já existe a pasta"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(pastas(), (QStringList{QStringLiteral("C-12345-Escola"), QStringLiteral("T-AB-12345-Escola")}));
    delete j.data();
}

TEST_F(frmControleOrcam3Test, ThePopUpActsOnTheRegistersCurrentRow)
{
    orcamento({{"ref", "26002"}, {"obra", "Ponte"}});
    orcamento({{"ref", "26001"}, {"obra", "Escola"}});
    pastaOrcamento(QStringLiteral("T-AA-26001-Escola"));
    auto *registo = qobject_cast<frmControleOrcam *>(WindowRegistry::create(QStringLiteral("frmControleOrcam")));
    registo->show();
    const int linha = registo->MSFG->TextMatrix(1, frmControleOrcam::colRef) == QLatin1String("26001") ? 1 : 2;
    registo->MSFG->setRow(linha);
    PopUpOrcam menu(registo);
    QString referencia, estado;
    // The lambda runs inside trigger() and copies the properties out, since the window may be gone
    // afterwards. Closing it without Ok leaves the folder's state alone.
    scriptedHost().expectModal([&](QWidget &w) {
        referencia = w.property("referencia").toString();
        estado = w.property("Estado").toString();
        w.close();
        return 0;
    }, QStringLiteral("frmControleOrcam3"));
    menu.mnueditarestado->trigger();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(referencia, QStringLiteral("26001"));
    EXPECT_EQ(estado, QStringLiteral("T-AA"));
    // The same tender is current again after the reload.
    EXPECT_EQ(registo->MSFG->TextMatrix(registo->MSFG->Row(), frmControleOrcam::colRef), QStringLiteral("26001"));
    registo->close();
}

class frmControleOrcamRespTest : public FixtureOrcamentos
{
protected:
    void SetUp() override
    {
        FixtureOrcamentos::SetUp();
        // The file of names is created before it is opened, and the names go in before a window
        // fills its lists from them.
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(pasta));
        db::Database base = BaseControlo::Abre(pasta);
        for (const char *n : {"Ana Silva", "Rui Costa"})
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (nome) VALUES (?)"), {QString::fromLatin1(n)});
    }
};

TEST_F(frmControleOrcamRespTest, OkWritesOnlyTheListsChosenFrom)
{
    // Jorge Antigo is not among the names added in SetUp, so Combo2 can show no selection for him.
    const qint64 id = orcamento({{"ref", "26001"}, {"respconsultas", "Ana Silva"}, {"respmedicoes", "Jorge Antigo"},
                                 {"respproposta", "Rui Costa"}});
    auto *j = qobject_cast<frmControleOrcamResp *>(WindowRegistry::create(QStringLiteral("frmControleOrcamResp")));
    j->setProperty("CODIGOOBRA", id);
    j->show();
    ASSERT_TRUE(j->carregado());
    EXPECT_EQ(j->Combo1->currentText(), QStringLiteral("Ana Silva"));
    EXPECT_EQ(j->Combo2->currentIndex(), -1);
    // The first entry is the blank one: choosing it empties the field, as the last check shows.
    j->Combo3->setCurrentIndex(0);
    j->Ok_Click();
    EXPECT_EQ(campo(id, "respconsultas"), QStringLiteral("Ana Silva"));
    // A list without a selection is not written. Writing it would wipe a name that is no longer
    // offered.
    EXPECT_EQ(campo(id, "respmedicoes"), QStringLiteral("Jorge Antigo"));
    EXPECT_EQ(campo(id, "respproposta"), QString());
    delete j;
}

TEST_F(frmControleOrcamRespTest, TheLinkIsStoredOnOkAndClearedByAnEmptyOne)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"plataformalink", "https://antigo"}});
    auto *editor = qobject_cast<frmControleOrcam2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
    editor->setProperty("CODIGOOBRA", id);
    editor->show();
    // The rows share one editor and one record, so each starts from what the last one stored: a
    // cancelled link keeps the old one, Ok stores it, and an empty text becomes null.
    const struct
    {
        const char *texto;
        bool ok;
        const char *guardado;
    } casos[] = {{"https://novo", false, "https://antigo"}, {"https://novo", true, "https://novo"}, {"", true, "<null>"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        scriptedHost().expectModal([&](QWidget &w) {
            auto &link = static_cast<frmControleOrcam2Link &>(w);
            link.Text1->setText(QString::fromLatin1(c.texto));
            c.ok ? link.Ok_Click() : link.Cancelar_Click();
            return 0;
        }, QStringLiteral("frmControleOrcam2Link"));
        editor->UserControl12_Click();
        EXPECT_TRUE(scriptedHost().drained());
        // The link is already stored here although Ok was not pressed in the editor itself.
        EXPECT_EQ(campo(id, "plataformalink"), QString::fromLatin1(c.guardado));
    }
    delete editor;
}

TEST_F(frmControleOrcam3Test, TheRecordEditorsStateButtonEditsItsOwnTender)
{
    const qint64 id = orcamento({{"ref", "26001"}, {"obra", "Escola"}});
    pastaOrcamento(QStringLiteral("2026.06.30EO-26001-Escola"));
    auto *editor = qobject_cast<frmControleOrcam2 *>(WindowRegistry::create(QStringLiteral("frmControleOrcam2")));
    editor->setProperty("CODIGOOBRA", id);
    editor->setProperty("numerolinha", 7);
    editor->show();
    ASSERT_TRUE(editor->UserControl11->isEnabled());
    QString referencia, estado;
    scriptedHost().expectModal([&](QWidget &w) {
        referencia = w.property("referencia").toString();
        estado = w.property("Estado").toString();
        w.close();
        return 0;
    }, QStringLiteral("frmControleOrcam3"));
    // No register window is opened here, so the reference and state have to come from the editor's
    // own record and its folder, not from a current row.
    editor->UserControl11_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(referencia, QStringLiteral("26001"));
    // The folder has the date first and EO after it, the state text the other way round.
    EXPECT_EQ(estado, QStringLiteral("EO/2026.06.30"));
    delete editor;
}
