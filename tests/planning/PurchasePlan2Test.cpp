#include "FixturePlanoSemanal.h"

#include "common/controls/FileLV.h"
#include "common/Globais.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/plan2/CriticalRegister.h"
#include "planning/sitetasks/CriticalPurchases.h"
#include "planning/siteplans/plan2/PurchaseFileList.h"
#include "planning/siteplans/plan2/frmPlanoCompras2.h"
#include "platform/codepage/Windows1252.h"
#include "platform/office/PlanSession.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Twips.h"
#include "storage/BasesDeDados.h"
#include "storage/PropriedadesOrcamento.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace plano_compras2 {

using office::ResourceField;
using planocompras::TipoLinha;
using ui::MsgAnswer;

// One chapter with two purchases: Betão, late and with a folder, and Cofragens, without one.
const char *const Plano = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Betão</Name></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Cofragens</Name></Resource>
</Resources><Assignments>
<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>1</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
</Assignments></Project>
)";

constexpr qint64 Betao = 1, Cofragens = 2;
constexpr int LinhaTarefa = 1, LinhaBetao = 2, LinhaCofragens = 3;

class PurchasePlan2Test : public FixturePlanoSemanal
{
protected:
    static QDate dia(int d, int m = 12) { return QDate(2026, m, d); }

    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        hoje(dia(16));
        office::PlanSession::instance().clear();
        planocompras::EsquecePastasObra();
        planocompras::EsqueceAvisoRegisto();
        m_antes = {PastaControlo, PastaObras, ObraActual};
        PastaObras = pasta.path(QStringLiteral("Obras"));
        ObraActual = QStringLiteral("OB1");
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), PastaObras);
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo"));
        pastaObra = PastaObras + QStringLiteral("/2026/Casa OB1");
        fornecimentos = pastaObra + QStringLiteral("/2.fornecimentos");
        pastaBetao = fornecimentos + QStringLiteral("/12-Betão");
        QDir().mkpath(pastaBetao);
        QFile(pastaObra + QStringLiteral("/OB1.custos")).open(QIODevice::WriteOnly);
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo));
        caminho = PastaObras + QStringLiteral("/2026/plano.xml");
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(Plano);
        }
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        for (qint64 r : {Betao, Cofragens}) {
            p.setResourceText(r, ResourceField::KindMark, QStringLiteral("c"));
            p.setResourceMinutes(r, ResourceField::ConsultationLead, 3360);
            p.setResourceMinutes(r, ResourceField::AwardLead, 3360);
        }
        p.setResourceDate(Betao, ResourceField::AwardDeadline, dia(10, 3).addYears(-5));
        ASSERT_TRUE(p.save());
        PlanoComprasAlterado = false;
    }
    void TearDown() override
    {
        for (ChildWindow *j : WindowRegistry::loaded(QStringLiteral("frmPlanoCompras2")))
            delete j;
        office::PlanSession::instance().clear();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"));
        std::tie(PastaControlo, PastaObras, ObraActual) = m_antes;
        FixturePlanoSemanal::TearDown();
    }

    std::unique_ptr<frmPlanoCompras2> janela()
    {
        std::unique_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
        EXPECT_TRUE(j);
        if (!j)
            return j;
        j->link = caminho;
        j->PreparaECarregaPlano();
        return j;
    }
    static void mostra(frmPlanoCompras2 &j, int linha)
    {
        j.MSFG2->select(linha, 1, linha, 1);
        j.EditarCompra();
    }
    std::unique_ptr<office::ProjectPlan> relido() const
    {
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
        return p;
    }
    QByteArray bytes(const QString &ficheiro) const
    {
        QFile f(ficheiro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::optional<planocompras::RegistoCritico> registo(const QString &compra)
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return planocompras::LeRegistoCritico(base, QStringLiteral("OB1"), compra);
    }
    qint64 registos()
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM Registocomprascriticas")).toLong();
    }
    QStringList linhasRegisto() const
    {
        const QByteArray b = bytes(PastaControlo + QStringLiteral("log.txt"));
        return codepage::fromWindows1252(b).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The budget of the site's folder, with a comparison map registered under the purchase's name.
    QString orcamentoComMapa(const QString &mapa, bool bloqueado)
    {
        if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
            BasesDeDados::CriarTabelasMapasComparativos();
        DbOrcamento.execute(QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES (?)"), {mapa});
        const QString destino = pastaObra + QStringLiteral("/orçamento.bvx");
        EXPECT_TRUE(QFile::copy(orcamento->caminho(), destino));
        if (bloqueado) {
            db::Database o = db::Database::open(destino);
            PropriedadesOrcamento::Gravar(o, 12, db::Value(true));
        }
        return destino;
    }
    static QString mapaDe(const QString &orcamento)
    {
        db::Database o = db::Database::open(orcamento, db::Database::Mode::ReadOnly);
        return o.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos ORDER BY ID DESC")).toText();
    }

    TempDir pasta;
    QString caminho, pastaObra, fornecimentos, pastaBetao;
    std::tuple<QString, QString, QString> m_antes;
};

TEST_F(PurchasePlan2Test, FirstOpeningAddsTheTablesInOrderAndTheSecondSaysNothing)
{
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(QStringLiteral("DROP TABLE Registocomprascriticas"));
        base.execute(QStringLiteral("DROP TABLE RegistoConsultas"));
        base.execute(QStringLiteral("ALTER TABLE PlanoSemanasA DROP COLUMN importado"));
    }
    for (const char *m : {"Foi criada a tabela Registocomprascriticas", "Foi criado o novo campo data_conclusao",
                          "Foi criado o novo campo consultas", "Foi criado o novo campo processo",
                          "Foi criada a tabela RegistoConsultas", "Foi criado o novo campo importado"})
        scriptedHost().expectMessage(MsgAnswer::Ok, QString::fromUtf8(m));
    std::unique_ptr<frmPlanoCompras2> j(frmPlanoCompras2::Abre());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Plano de Compras: OB1"));
    EXPECT_TRUE(scriptedHost().drained());
    {
        db::Database base = BaseControlo::Abre(PastaControlo);
        for (const char *c : {"data_conclusao", "consultas", "processo", "obscompracritica"})
            EXPECT_TRUE(base.hasField(QStringLiteral("Registocomprascriticas"), QString::fromLatin1(c))) << c;
    }
    j.reset();
    std::unique_ptr<frmPlanoCompras2> segunda(frmPlanoCompras2::Abre());
    EXPECT_TRUE(segunda);
}

TEST_F(PurchasePlan2Test, WithoutTheControlFileTheWindowDoesNotOpen)
{
    QFile::remove(BaseControlo::CaminhoFicheiro(PastaControlo));
    scriptedHost().expectMessage(MsgAnswer::Ok);
    EXPECT_EQ(frmPlanoCompras2::Abre(), nullptr);
    PastaControlo.clear();
    scriptedHost().expectMessage(MsgAnswer::Ok);
    EXPECT_EQ(frmPlanoCompras2::Abre(), nullptr);
}

TEST_F(PurchasePlan2Test, ResizeKeepsThePamTitlesHidesTheSpareColumnsAndThePanelTall)
{
    auto j = janela();
    j->show();
    for (const int largura : {9000, 30000}) {
        j->resize(ui::twips::toPixelsX(largura), ui::twips::toPixelsY(6000));
        QCoreApplication::processEvents();
        EXPECT_EQ(j->MSFG2->TextMatrix(0, 7), QStringLiteral("PAM"));
        EXPECT_EQ(j->MSFG2->TextMatrix(0, 14), QStringLiteral("PAM"));
        for (int c = 16; c < frmPlanoCompras2::Colunas; ++c)
            EXPECT_EQ(j->MSFG2->ColWidth(c), 0) << c;
        EXPECT_GE(j->MSFG2->ColWidth(15), 0);
        EXPECT_GE(ui::twips::height(*j->Frame1), 8500 - 15);
    }
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 1), QStringLiteral("Betão"));
}

TEST_F(PurchasePlan2Test, StoringATaskRowWritesNothingAnywhere)
{
    auto j = janela();
    const QByteArray plano = bytes(caminho);
    mostra(*j, LinhaTarefa);
    EXPECT_FALSE(j->Check1->isEnabled());
    CompraCritica = true;
    CompraNomeRecurso = QStringLiteral("Estrutura");
    j->GravaAlteracoesCompras(LinhaTarefa);
    EXPECT_EQ(registos(), 0);
    EXPECT_EQ(bytes(caminho), plano);
    EXPECT_TRUE(linhasRegisto().isEmpty());
}

TEST_F(PurchasePlan2Test, ACriticalPurchaseTakesTodayAndTheRegisterKeepsItsDateWhenNoLongerCritical)
{
    auto j = janela();
    QStringList avisos;
    const QMetaObject::Connection ligacao = QObject::connect(&CriticalPurchasesNotifier::instance(), &CriticalPurchasesNotifier::changed,
                                                             [&](const QString &obra) { avisos << obra; });
    const auto desliga = qScopeGuard([&] { QObject::disconnect(ligacao); });
    mostra(*j, LinhaBetao);
    EXPECT_TRUE(j->Text3->text().isEmpty());
    j->Painel->Text2->setText(QStringLiteral("urgente"));
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    EXPECT_EQ(j->Text3->text(), QStringLiteral("16/dez/2026"));
    std::optional<planocompras::RegistoCritico> r = registo(QStringLiteral("Betão"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->estadocritico);
    EXPECT_EQ(r->datacompracritica, QStringLiteral("16/dez/2026"));
    EXPECT_EQ(r->obscompracritica, QStringLiteral("urgente"));
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Critical));
    EXPECT_EQ(relido()->resourceDate(Betao, ResourceField::CriticalDate), dia(16));
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 7), QStringLiteral("CC"));
    EXPECT_TRUE(PlanoComprasAlterado);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("OB1")});
    ASSERT_EQ(linhasRegisto().size(), 1);
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("OB1/Betão/crítico (") + shell::currentUserName() + QLatin1Char(')')));

    // A date picked on the calendar is stored as the critical date, with its own log line.
    j->Calendar1_Click(dia(20));
    EXPECT_EQ(registo(QStringLiteral("Betão"))->datacompracritica, QStringLiteral("20/dez/2026"));
    EXPECT_EQ(relido()->resourceDate(Betao, ResourceField::CriticalDate), dia(20));
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("/datacompracritica (") + shell::currentUserName() + QLatin1Char(')')));

    PlanoComprasAlterado = false;
    j->Painel->Text2->setText(QStringLiteral("outra"));
    j->Check1->setChecked(false);
    j->Check1_MouseUp();
    EXPECT_TRUE(j->Text3->text().isEmpty());
    r = registo(QStringLiteral("Betão"));
    EXPECT_FALSE(r->estadocritico);
    EXPECT_EQ(r->datacompracritica, QStringLiteral("20/dez/2026"));
    EXPECT_EQ(r->obscompracritica, QStringLiteral("urgente"));
    EXPECT_FALSE(relido()->resourceFlag(Betao, ResourceField::Critical));
    EXPECT_TRUE(PlanoComprasAlterado);
    EXPECT_EQ(registos(), 1);

    // The process box is logged and stored, and does not tell the site tasks.
    PlanoComprasAlterado = false;
    j->Check2->setChecked(true);
    j->Check2_MouseUp();
    EXPECT_TRUE(registo(QStringLiteral("Betão"))->processo);
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Process));
    EXPECT_FALSE(PlanoComprasAlterado);
    EXPECT_TRUE(linhasRegisto().last().endsWith(QStringLiteral("/processo (") + shell::currentUserName() + QLatin1Char(')')));
}

TEST_F(PurchasePlan2Test, LeadTimeAndANameWithAnApostropheAreStoredAndTheRegisterRowFollowsTheRename)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    j->Painel->Combo1->setEditText(QStringLiteral("2"));
    j->Painel->Combo1_Click();
    EXPECT_EQ(relido()->resourceMinutes(Betao, ResourceField::ConsultationLead), 6720);
    EXPECT_EQ(j->MSFG2->TextMatrix(LinhaBetao, 12), QStringLiteral("2"));
    EXPECT_EQ(j->Painel->Combo1->currentText(), QStringLiteral("2"));
    ASSERT_TRUE(registo(QStringLiteral("betão"))) << "found ignoring case";

    const QString nome = QStringLiteral("Betão d'Ouro");
    // The work folder has no budget, so no map to follow the name: said, and the purchase stored.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("orçamento.bvx na pasta"));
    j->Painel->Text1->setText(nome);
    j->Painel->Text1_LostFocus();
    EXPECT_EQ(relido()->resourceNameOf(Betao), nome);
    EXPECT_TRUE(registo(nome));
    EXPECT_FALSE(registo(QStringLiteral("Betão")));
    EXPECT_EQ(registos(), 1);
    EXPECT_EQ(j->NomeCompraOriginal, nome);
}

TEST_F(PurchasePlan2Test, ARenameRenamesTheComparisonMapUnlessTheBudgetIsLocked)
{
    for (const bool bloqueado : {false, true}) {
        SCOPED_TRACE(bloqueado);
        QFile::remove(pastaObra + QStringLiteral("/orçamento.bvx"));
        const QString orcamento = orcamentoComMapa(QStringLiteral("Cofragens"), bloqueado);
        auto j = janela();
        mostra(*j, LinhaCofragens);
        if (bloqueado)
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("bloqueado"));
        j->Painel->Text1->setText(QStringLiteral("Cofragem metálica"));
        j->Painel->Text1_LostFocus();
        EXPECT_TRUE(scriptedHost().drained());
        EXPECT_EQ(mapaDe(orcamento), bloqueado ? QStringLiteral("Cofragens") : QStringLiteral("Cofragem metálica"));
        EXPECT_TRUE(registo(QStringLiteral("Cofragem metálica")));
        j.reset();
        // Back to the plan's first name for the next round.
        office::PlanSession::instance().apply([](office::ProjectPlan &p) {
            p.setResourceName(Cofragens, QStringLiteral("Cofragens"));
            return true;
        });
        office::PlanSession::instance().clear();
        db::Database base = BaseControlo::Abre(PastaControlo);
        base.execute(QStringLiteral("DELETE FROM Registocomprascriticas"));
    }
}

TEST_F(PurchasePlan2Test, AwardingClearsAndDisablesTheCriticalMarkUntilItIsUndone)
{
    QDir().rename(pastaBetao, fornecimentos + QStringLiteral("/a-12-Betão"));
    auto j = janela();
    mostra(*j, LinhaBetao);
    j->Check1->setChecked(true);
    j->Check1_MouseUp();
    j->Painel->Option_MouseUp(j->Painel->Option4);
    EXPECT_FALSE(j->Check1->isChecked());
    EXPECT_FALSE(j->Check1->isEnabled());
    std::optional<planocompras::RegistoCritico> r = registo(QStringLiteral("Betão"));
    EXPECT_FALSE(r->estadocritico);
    EXPECT_TRUE(r->processo);
    EXPECT_EQ(r->dataConclusao, dia(16));
    EXPECT_TRUE(relido()->resourceFlag(Betao, ResourceField::Awarded));

    j->Painel->Option_MouseUp(j->Painel->Option3);
    EXPECT_TRUE(j->Check1->isEnabled());
    EXPECT_FALSE(j->Check1->isChecked());
    EXPECT_FALSE(j->DataConclusaoCompra);
    EXPECT_EQ(registo(QStringLiteral("Betão"))->dataConclusao, dia(16)) << "the award day is kept";
    // A lower-case prefix counts as the award's: taking the award back drops it.
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/12-Betão")).isDir());
}

TEST_F(PurchasePlan2Test, TheFolderButtonCreatesAMissingFolderAndSaysSoOnlyOnceItIsThere)
{
    auto j = janela();
    mostra(*j, LinhaCofragens);
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Criar pasta"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Foi criada a pasta '13-Cofragens'"));
    j->Pasta_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/13-Cofragens/processo")).isDir());
    EXPECT_EQ(j->Pasta->Caption(), QStringLiteral("Abrir pasta"));
    EXPECT_EQ(j->ListaFicheiros()->Path(), QDir::cleanPath(fornecimentos + QStringLiteral("/13-Cofragens")));
}

TEST_F(PurchasePlan2Test, FileCommandsNameCopiesFoldersAndDocumentsAsTheListExpects)
{
    const std::pair<const char *, const char *> copias[] = {
        {"Proposta.pdf", "Proposta (c).pdf"}, {"Ata.reuniao.doc", "Ata.reuniao (c).doc"}, {"LEIAME", "LEIAME (c)"}};
    for (const auto &[nome, copia] : copias)
        EXPECT_EQ(planocompras::NomeCopia(QString::fromUtf8(nome)), QString::fromUtf8(copia));

    const QString p = pasta.path(QStringLiteral("lista"));
    QDir().mkpath(p);
    QStringList pastas, documentos;
    for (int i = 0; i < 3; ++i) {
        QString nome;
        ASSERT_EQ(planocompras::CriaNovaPasta(p, &nome), planocompras::ResultadoFicheiro::Feito);
        pastas << nome;
        ASSERT_EQ(planocompras::CriaDocumentoTexto(p, &nome), planocompras::ResultadoFicheiro::Feito);
        documentos << nome;
    }
    EXPECT_EQ(pastas, QStringList({QStringLiteral("Nova Pasta"), QStringLiteral("NovaPasta (1)"), QStringLiteral("NovaPasta (2)")}));
    EXPECT_EQ(documentos, QStringList({QStringLiteral("Novo Documento de Texto.txt"), QStringLiteral("Novo Documento de Texto (1).txt"),
                                       QStringLiteral("Novo Documento de Texto (2).txt")}));
    for (const QString &d : documentos)
        EXPECT_EQ(bytes(QDir(p).filePath(d)), QByteArray("\r\n"));
    ASSERT_EQ(planocompras::EliminaEntrada(p, p, QStringLiteral("NovaPasta (1)")), planocompras::ResultadoFicheiro::Feito);
    EXPECT_EQ(planocompras::NomePastaLivre(p), QStringLiteral("NovaPasta (1)"));
    // Nothing outside the list's root, nor its "..".
    EXPECT_EQ(planocompras::EliminaEntrada(p, p, QStringLiteral("..")), planocompras::ResultadoFicheiro::ForaDaRaiz);
    EXPECT_EQ(planocompras::EliminaEntrada(p + QStringLiteral("/Nova Pasta"), p, QStringLiteral("NovaPasta (2)")),
              planocompras::ResultadoFicheiro::ForaDaRaiz);
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("a/b")),
              planocompras::ResultadoFicheiro::NomeInvalido);
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("NovaPasta (2)")),
              planocompras::ResultadoFicheiro::JaExiste);
    EXPECT_EQ(planocompras::RenomeiaEntrada(p, p, QStringLiteral("Nova Pasta"), QStringLiteral("Propostas")),
              planocompras::ResultadoFicheiro::Feito);
    EXPECT_TRUE(QFileInfo(p + QStringLiteral("/Propostas")).isDir());
}

TEST_F(PurchasePlan2Test, TheListMenuCopiesPastesAndDeletesInThePurchaseFolder)
{
    QFile f(pastaBetao + QStringLiteral("/Proposta.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pdf");
    f.close();
    QDir().mkpath(pastaBetao + QStringLiteral("/Antigas/v1"));
    QFile(pastaBetao + QStringLiteral("/Antigas/v1/p.pdf")).open(QIODevice::WriteOnly);
    auto j = janela();
    mostra(*j, LinhaBetao);
    FileLV *lista = j->ListaFicheiros();
    const auto selecciona = [&](const QString &nome) {
        for (int i = 0; i < lista->ListItems()->topLevelItemCount(); ++i)
            if (lista->ListItems()->topLevelItem(i)->text(0) == nome) {
                lista->ListItems()->setCurrentItem(lista->ListItems()->topLevelItem(i));
                return true;
            }
        return false;
    };
    const auto accao = [&](const char *nome) {
        const std::unique_ptr<QMenu> menu = j->MenuFileLV();
        QAction *a = menu->findChild<QAction *>(QString::fromLatin1(nome));
        EXPECT_TRUE(a && a->isEnabled()) << nome;
        if (a && a->isEnabled())
            a->trigger();
    };
    {
        const std::unique_ptr<QMenu> menu = j->MenuFileLV();
        EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("mnucolar"))->isEnabled()) << "nothing copied yet";
    }
    ASSERT_TRUE(selecciona(QStringLiteral("Proposta.pdf")));
    accao("mnucopiar");
    EXPECT_EQ(j->ACopiar, QStringLiteral("Proposta.pdf"));
    accao("mnucolar");
    accao("mnucolar");
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Proposta (c).pdf")).isFile());
    EXPECT_EQ(QDir(pastaBetao).entryList(QDir::Files).size(), 2) << "the second paste does nothing";
    EXPECT_TRUE(selecciona(QStringLiteral("Proposta (c).pdf"))) << "the list shows the copy";

    // The ".." entry is refused; a folder with files goes after one question.
    lista->setPath(pastaBetao + QStringLiteral("/Antigas"));
    ASSERT_TRUE(selecciona(QStringLiteral("..")));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral(".."));
    j->mnueliminar_Click();
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Antigas")).isDir());
    lista->setPath(pastaBetao);
    ASSERT_TRUE(selecciona(QStringLiteral("Antigas")));
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja eliminar 'Antigas'?"));
    int tecla = 46, estado = 0;
    j->FileLV1_KeyDown(tecla, estado);
    EXPECT_TRUE(QFileInfo(pastaBetao + QStringLiteral("/Antigas")).isDir());
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja eliminar 'Antigas'?"));
    j->FileLV1_KeyDown(tecla, estado);
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(QFileInfo::exists(pastaBetao + QStringLiteral("/Antigas")));
    EXPECT_FALSE(selecciona(QStringLiteral("Antigas")));
}

TEST_F(PurchasePlan2Test, ThePollReloadsTheListOnlyWhenTheFolderChanged)
{
    auto j = janela();
    mostra(*j, LinhaBetao);
    FileLV *lista = j->ListaFicheiros();
    const int antes = lista->ListItems()->topLevelItemCount();
    j->Timer1_Timer();
    EXPECT_EQ(lista->ListItems()->topLevelItemCount(), antes);
    QFile(pastaBetao + QStringLiteral("/novo.txt")).open(QIODevice::WriteOnly);
    j->Timer1_Timer();
    EXPECT_EQ(lista->ListItems()->topLevelItemCount(), antes + 1);
    EXPECT_FALSE(j->Timer1->isActive()) << "the window is not shown";
}

} // namespace plano_compras2

namespace plano_compras2 {

TEST_F(PurchasePlan2Test, ThePrintButtonsPrintThePlansRowsOnTheSitePlanPrintout)
{
    auto j = janela();
    EXPECT_TRUE(j->ImprimirCompras->isEnabled());
    for (const bool corrida : {false, true}) {
        SCOPED_TRACE(corrida);
        auto *folha = new RecordingSurface;
        j->Doc.reset(folha);
        if (corrida)
            j->ImprimirCompras_1(true, true);
        else
            j->ImprimirCompras2_Click();
        EXPECT_TRUE(folha->texts().join(QLatin1Char('|')).contains(QStringLiteral("Betão")));
    }
}

} // namespace plano_compras2
