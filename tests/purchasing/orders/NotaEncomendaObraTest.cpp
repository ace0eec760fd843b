// The order of a site supply: the order window's filling, save, checks and print, the purchase
// log and the notice to purchasing, the order's printout with the firm's identity, and the
// editor of the firm's templates in the cost-control database.

#include "firm/FixtureFirma.h"

#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BaseConfiguracao.h"
#include "firm/RegistoCompras.h"
#include "platform/codepage/Windows1252.h"
#include "platform/db/Recordset.h"
#include "purchasing/orders/AvisoEncomenda.h"
#include "purchasing/orders/ComumEncomenda.h"
#include "purchasing/orders/ImprimirNotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomenda.h"
#include "purchasing/orders/frmNotaEncomendaEditar.h"
#include "storage/ModelosEncomenda.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace {

using ui::MsgAnswer;

// An SMTP server on loopback that takes every message and keeps what it was told.
class ServidorSmtp
{
public:
    struct Mensagem
    {
        QStringList destinatarios;
        QByteArray conteudo;
    };

    ServidorSmtp()
    {
        QObject::connect(&m_servidor, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                auto estado = std::make_shared<std::pair<QByteArray, bool>>(); // pending input, in DATA
                auto actual = std::make_shared<Mensagem>();
                s->write("220 localhost ESMTP\r\n");
                QObject::connect(s, &QIODevice::readyRead, s, [this, s, estado, actual] {
                    estado->first += s->readAll();
                    for (;;) {
                        if (estado->second) {
                            const qsizetype fim = estado->first.indexOf("\r\n.\r\n");
                            if (fim < 0)
                                return;
                            actual->conteudo = estado->first.left(fim);
                            estado->first.remove(0, fim + 5);
                            estado->second = false;
                            mensagens << *actual;
                            *actual = {};
                            s->write("250 OK\r\n");
                            continue;
                        }
                        const qsizetype fim = estado->first.indexOf("\r\n");
                        if (fim < 0)
                            return;
                        const QByteArray linha = estado->first.left(fim);
                        estado->first.remove(0, fim + 2);
                        const QByteArray verbo = linha.left(4).toUpper();
                        if (verbo == "EHLO")
                            s->write("250-localhost\r\n250 OK\r\n");
                        else if (verbo == "RCPT") {
                            actual->destinatarios << QString::fromLatin1(linha.mid(linha.indexOf('<') + 1)).chopped(1);
                            s->write("250 OK\r\n");
                        } else if (verbo == "DATA") {
                            estado->second = true;
                            s->write("354 go\r\n");
                        } else if (verbo == "QUIT") {
                            s->write("221 bye\r\n");
                            s->disconnectFromHost();
                            return;
                        } else
                            s->write("250 OK\r\n");
                    }
                });
            }
        });
        m_servidor.listen(QHostAddress::LocalHost);
    }
    quint16 porta() const { return m_servidor.serverPort(); }

    QList<Mensagem> mensagens;

private:
    QTcpServer m_servidor;
};

class NotaEncomendaObraTest : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        ASSERT_TRUE(pasta.isValid());
        PastaControlo = pasta.path() + QLatin1Char('/');
        BaseControlo::CriaBaseControlo(PastaControlo + QStringLiteral("BREVANTIX.CCUSTOS"));
        BaseConfiguracao::CriaFicheiro(PastaControlo + QStringLiteral("carvelo.configur"));
        {
            db::Database c = db::Database::open(PastaControlo + QStringLiteral("carvelo.configur"));
            c.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET smtp = ?, smtp_utilizador = ?, smtp_password = ?, email_compras = ?, "
                                     "email_compras_seguranca = ?, rodape_1 = ?, rodape_2 = ?, rodape_3 = ?, rodape_4 = ?, "
                                     "rodape_5 = ?, rodape_6 = ?, rodape_7 = ?"),
                      {QStringLiteral("127.0.0.1"), QStringLiteral("compras"), QStringLiteral("segredo"),
                       QStringLiteral("compras@firma.pt"), QStringLiteral("seguranca@firma.pt"), QStringLiteral("Porto"),
                       QStringLiteral("Construções Lda"), QStringLiteral("Rua Um, Porto"), QStringLiteral("Tel 22"),
                       QStringLiteral("NIF 500"), QStringLiteral("Alvará 99"), QStringLiteral("www.firma.pt")});
        }
        db::Database base = controlo();
        base.createTable(EsquemaControloCustos::TabelaActual(QStringLiteral("Fornecedores")));
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Fornecedores (fornecedor, nomefornecedor, contribuinte, alvara, alvara_tipo) "
                                    "VALUES (12, 'Betões SA', '501234567', '', '')"));
        base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Responsaveis (nome, email) VALUES ('Rui Costa', 'rui@firma.pt')"));
        // The user's name and e-mail are known: the window asks nothing when it opens.
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                              pasta.path());
        FuncoesPublicas::FechaConfiguracao();
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("Utilizador"),
                                           QStringLiteral("Ana Silva"));
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("UtilizadorEmail"),
                                           QStringLiteral("ana@firma.pt"));
        NomeEmpresaActiva = QStringLiteral("CONSTRUÇÕES LDA");
        SimboloMoeda = QStringLiteral(" €");
        ModoControloCustos = false;
        Relogio::DefineAgora(QDateTime(QDate(2025, 1, 7), QTime(9, 30)));
    }
    void TearDown() override
    {
        Relogio::DefineAgora(std::nullopt);
        PastaControlo.clear();
        FixtureFirma::TearDown();
    }

    db::Database controlo() { return db::Database::open(PastaControlo + QStringLiteral("BREVANTIX.CCUSTOS")); }
    qint64 linhas(const QString &tabela) { return controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLong(); }
    QString registo()
    {
        QFile f(RegistoCompras::Ficheiro(PastaControlo));
        // The log is in the Windows code page, as every machine of the firm writes it.
        return f.open(QIODevice::ReadOnly) ? codepage::fromWindows1252(f.readAll()) : QString();
    }

    std::unique_ptr<frmNotaEncomenda> abre(bool fornecimento = true, bool contrato = false)
    {
        auto j = std::make_unique<frmNotaEncomenda>();
        j->obra = QStringLiteral("O-17");
        j->NomeObra = QStringLiteral("Escola Norte");
        j->dirobra = QStringLiteral("Rui Costa");
        j->Fornecedor = QStringLiteral("Betões SA");
        j->NumeroFornecedor = 12;
        j->EFornecedor = fornecimento;
        j->contrato = contrato;
        j->NEncomenda = 3;
        j->valorestimadocompra = QStringLiteral("1.250,00");
        j->valororcamentado = QStringLiteral("1.400,00");
        j->FORNECIMENTO = QStringLiteral("Betão");
        j->PortaSmtp = smtp.porta();
        j->Doc = std::make_unique<RecordingSurface>();
        j->show();
        j->Text2->setText(QStringLiteral("Betão"));
        return j;
    }
    static RecordingSurface &superficie(frmNotaEncomenda &j) { return static_cast<RecordingSurface &>(*j.Doc); }

    TempDir pasta;
    ServidorSmtp smtp;
};

TEST_F(NotaEncomendaObraTest, LookingWritesNothingAndTheDefaultsFollowTheKind)
{
    auto j = abre();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Nota de Encomenda"));
    EXPECT_EQ(j->LabelReferencia->text(), QStringLiteral("(nova)"));
    EXPECT_EQ(j->LabelFornecedor->text(), QStringLiteral("Fornecedor: Betões SA"));
    EXPECT_EQ(j->Text1->text(), QStringLiteral("Escola Norte"));
    EXPECT_EQ(j->Text9->text(), QStringLiteral("Ana Silva"));
    EXPECT_EQ(j->Text8->text(), QStringLiteral("07 janeiro 2025"));
    EXPECT_TRUE(j->Text3->toPlainText().startsWith(QStringLiteral("1.250,00 €\n(Conforme Lista de Preços anexa a esta Nota")));
    EXPECT_EQ(j->Text5->toPlainText(), QStringLiteral("O fornecimento deverá ser efetuado até dd/mmm/aaaa"));
    EXPECT_TRUE(j->Text7->toPlainText().endsWith(QStringLiteral("confere à CONSTRUÇÕES LDA o direito à rescisão do contrato, sendo o "
                                                                "fornecedor responsável pelos custos resultantes do incumprimento.")));
    j->Cancelar_Click();
    EXPECT_EQ(linhas(QStringLiteral("Encomendas")), 0);

    // A contract of a subcontract: its own caption, labels and clauses.
    auto c = abre(false, true);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Contrato de Subempreitada"));
    EXPECT_EQ(c->Label[4]->text(), QStringLiteral("Datas e prazos de execução:"));
    EXPECT_EQ(c->Text5->toPlainText().count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(c->Text7->toPlainText().contains(QStringLiteral("\n     - Alvará ou Título de Registo\n")));
    EXPECT_TRUE(c->Text7->toPlainText().endsWith(QStringLiteral("a CONSTRUÇÕES LDA reserva-se do direito de aplicar uma penalização "
                                                                "diária de até 0.8% do valor total dos trabalhos, até à sua conclusão.")));
}

// A new order in another language starts from its clauses in that language, the same texts a
// firm's templates made in that language start from.
TEST_F(NotaEncomendaObraTest, ANewOrdersClausesAndTheFirmsTemplatesAreInTheLanguageInForce)
{
    const struct {
        float idioma;
        const char *prazo;     // a supply's dates
        const char *pagamento; // a supply's conditions
        const char *rescisao;  // a supply's remarks: their last line, naming the firm
        const char *documento; // a subcontract's remarks: a document line of two entries
    } casos[] = {
        {2, "The supply shall be made by dd/mmm/yyyy", "Payment 60 days from the date of the invoice.",
         "A delivery more than 10 days late entitles CONSTRUÇÕES LDA to terminate the contract, the supplier being liable for "
         "the costs arising from the delay.",
         "     - Medical fitness certificates; Records of PPE issued"},
        {3, "El suministro deberá efectuarse a más tardar el dd/mmm/aaaa", "Pagos a 60 días de la fecha de la factura.",
         "Un retraso de más de 10 días en los plazos de entrega da derecho a CONSTRUÇÕES LDA a rescindir el contrato, siendo el "
         "proveedor responsable de los costes derivados del incumplimiento.",
         "     - Certificados de aptitud médica; Registros de entrega de EPI"},
        {4, "La fourniture devra être effectuée au plus tard le jj/mmm/aaaa", "Paiements à 60 jours de la date de la facture.",
         "Un retard de plus de 10 jours sur les délais de livraison donne à CONSTRUÇÕES LDA le droit de résilier le contrat, le "
         "fournisseur étant responsable des coûts résultant de ce manquement.",
         "     - Fiches d'aptitude médicale; Registres de remise des EPI"},
    };
    const auto portugues = qScopeGuard([] { IdiomaActual = 1; });
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.idioma);
        IdiomaActual = caso.idioma;
        auto j = abre();
        EXPECT_EQ(j->Text5->toPlainText(), QString::fromUtf8(caso.prazo));
        EXPECT_EQ(j->Text6->toPlainText(), QString::fromUtf8(caso.pagamento));
        EXPECT_TRUE(j->Text7->toPlainText().endsWith(QLatin1Char('\n') + QString::fromUtf8(caso.rescisao)));
        j->Cancelar_Click();
        auto c = abre(false, true);
        EXPECT_TRUE(c->Text7->toPlainText().contains(QLatin1Char('\n') + QString::fromUtf8(caso.documento) + QLatin1Char('\n')));
        c->Cancelar_Click();

        // The firm's templates, made by their editor in this language.
        if (db::Database base = controlo(); base.hasTable(QStringLiteral("Layout")))
            base.dropTable(QStringLiteral("Layout"));
        auto e = std::make_unique<frmNotaEncomendaEditar>();
        e->show();
        db::Database base = controlo();
        const ModelosEncomenda::Modelos feitos = ModelosEncomenda::Ler(base, {});
        EXPECT_EQ(feitos.text5_1, QString::fromUtf8(caso.prazo));
        EXPECT_EQ(feitos.text6_1, QString::fromUtf8(caso.pagamento));
        EXPECT_TRUE(feitos.text7_1.endsWith(QStringLiteral("\r\n") + QString::fromUtf8(caso.rescisao)));
        e->Cancelar_Click();
    }
}

TEST_F(NotaEncomendaObraTest, PlaceholderDatesAreSavedButNothingIsPrintedLoggedOrMailed)
{
    auto j = abre();
    j->Text4->setText(QStringLiteral("Prop. 88"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Exitem prazos por definir."));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    db::Recordset r = controlo().openRecordset(QStringLiteral("SELECT * FROM Encomendas"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value(QStringLiteral("ne4")).toText(), QStringLiteral("Prop. 88"));
    EXPECT_EQ(r.value(QStringLiteral("obra")).toText(), QStringLiteral("O-17"));
    EXPECT_EQ(r.value(QStringLiteral("Fornecedor")).toLong(), 12);
    EXPECT_EQ(r.value(QStringLiteral("NEncomenda")).toLong(), 3);
    EXPECT_EQ(j->LabelReferencia->text(), QStringLiteral("1-3/25"));
    EXPECT_TRUE(superficie(*j).calls().isEmpty());
    EXPECT_EQ(registo(), QString());
    EXPECT_TRUE(smtp.mensagens.isEmpty());
}

TEST_F(NotaEncomendaObraTest, ACompleteOrderIsSavedPrintedLoggedAndAnnounced)
{
    auto j = abre();
    j->Text5->setPlainText(QStringLiteral("Até 15/01/2025"));
    j->Text7->setPlainText(QStringLiteral("Linha <b>um</b>\nA&B"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Enviada comunicação de compra"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(linhas(QStringLiteral("Encomendas")), 1);
    EXPECT_EQ(superficie(*j).calls(QStringLiteral("DoPrintDirect")).size(), 1);
    EXPECT_FALSE(DialogoCancelado);
    EXPECT_EQ(registo(), QStringLiteral("(07/01/2025 09:30) NOTA DE ENCOMENDA: Obra: O-17/Fornecedor: Betões SA (%1)\r\n")
                             .arg(FuncoesPublicas::UtilizadorActual()));
    ASSERT_EQ(smtp.mensagens.size(), 1);
    // To purchasing, a copy to the user and one to the site director.
    EXPECT_EQ(smtp.mensagens[0].destinatarios,
              (QStringList{QStringLiteral("compras@firma.pt"), QStringLiteral("ana@firma.pt"), QStringLiteral("rui@firma.pt")}));
    const QByteArray m = smtp.mensagens[0].conteudo;
    EXPECT_TRUE(m.contains("Subject: =?UTF-8?") || m.contains("Subject: Comunica"));

    // A second "Aceitar" prints and logs again, under the same row.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Enviada"));
    j->Ok_Click();
    scriptedHost().reset();
    EXPECT_EQ(linhas(QStringLiteral("Encomendas")), 1);
    EXPECT_EQ(registo().count(QStringLiteral("\r\n")), 2);
}

TEST_F(NotaEncomendaObraTest, ASubcontractContractIsLoggedAsSuchAndAlsoToldToSafety)
{
    controlo().execute(fixtureDoor(), QStringLiteral("UPDATE Fornecedores SET alvara = '4411', alvara_tipo = '1'"));
    auto j = abre(false, true);
    j->Text5->setPlainText(QStringLiteral("Início a 15/01/2025"));
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("Enviada comunicação de subempreitada"));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(registo(), QStringLiteral("(07/01/2025 09:30) CONTRATO Obra: O-17/Subempreiteiro: Betões SA (%1)\r\n")
                             .arg(FuncoesPublicas::UtilizadorActual()));
    ASSERT_EQ(smtp.mensagens.size(), 1);
    EXPECT_EQ(smtp.mensagens[0].destinatarios.mid(0, 2),
              (QStringList{QStringLiteral("compras@firma.pt"), QStringLiteral("seguranca@firma.pt")}));
    // Esc leaves the window as "Sair" does, writing nothing more.
    const qint64 antes = linhas(QStringLiteral("Encomendas"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(j.get(), &esc);
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(linhas(QStringLiteral("Encomendas")), antes);
}

TEST_F(NotaEncomendaObraTest, AFailedPrintOrAMissingSupplierLogsAndMailsNothing)
{
    auto j = abre();
    j->Text5->setPlainText(QStringLiteral("Até 15/01/2025"));
    superficie(*j).printSucceeds = false;
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6862));
    j->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_EQ(registo(), QString());
    EXPECT_TRUE(smtp.mensagens.isEmpty());

    auto k = abre();
    k->NumeroFornecedor = 99;
    k->Text5->setPlainText(QStringLiteral("Até 15/01/2025"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(6860));
    k->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    scriptedHost().reset();
    EXPECT_TRUE(superficie(*k).calls().isEmpty());
    EXPECT_EQ(registo(), QString());
    EXPECT_TRUE(smtp.mensagens.isEmpty());
}

TEST_F(NotaEncomendaObraTest, InCostControlModeTheFirmsTemplatesFillTheClausesAndNoNoticeGoesOut)
{
    db::Database base = controlo();
    ModelosEncomenda::Modelos m = ModelosEncomenda::PorOmissaoControlo(NomeEmpresaActiva);
    m.text5_1 = QStringLiteral("Entrega em 15/02/2025");
    m.text6_1 = QStringLiteral("Pagamento a 90 dias");
    m.text7_1 = QStringLiteral("Só isto");
    ModelosEncomenda::Completar(base, EsquemaControloCustos::TabelaActual(QStringLiteral("Layout")), m);
    base.close();
    auto j = std::make_unique<frmNotaEncomenda>();
    j->ModoControlo = true;
    j->obra = QStringLiteral("O-17");
    j->Fornecedor = QStringLiteral("Betões SA");
    j->NumeroFornecedor = 12;
    j->NEncomenda = 4;
    j->NomeObra = QStringLiteral("Escola Norte");
    j->Doc = std::make_unique<RecordingSurface>();
    j->show();
    EXPECT_EQ(j->Text5->toPlainText(), m.text5_1);
    EXPECT_EQ(j->Text6->toPlainText(), m.text6_1);
    EXPECT_EQ(j->Text7->toPlainText(), m.text7_1);
    j->Text2->setText(QStringLiteral("Betão"));
    j->Ok_Click();
    EXPECT_EQ(superficie(*j).calls(QStringLiteral("DoPrintDirect")).size(), 1);
    EXPECT_TRUE(smtp.mensagens.isEmpty());
    EXPECT_EQ(registo().count(QStringLiteral("\r\n")), 1);
}

TEST(AvisoEncomendaTest, TheNoticeIsEscapedAndItsCopiesFollowWholeAddresses)
{
    // Its labels come from the text table, in Portuguese.
    IdiomaActual = 1;
    Linguagens2::CarregaTextos();
    AvisoEncomenda::Dados d;
    d.obra = QStringLiteral("O-17");
    d.fornecedor = QStringLiteral("<b>A&B</b>");
    d.numero = QStringLiteral("1-3/25");
    d.valorEstimado = QStringLiteral("10");
    d.simboloMoeda = QStringLiteral(" €");
    d.ne[6] = QStringLiteral("um\r\ndois");
    const QString corpo = AvisoEncomenda::Corpo(d);
    EXPECT_TRUE(corpo.contains(QStringLiteral("Fornecedor: &lt;b&gt;A&amp;B&lt;/b&gt;</b>")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("<b>Observações:</b> <br>um<br>dois<br><br>")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("(valor estimado da compra: 10 €)")));
    EXPECT_TRUE(corpo.endsWith(QStringLiteral("</font>")));
    EXPECT_EQ(AvisoEncomenda::Assunto(d), QStringLiteral("Comunicação de Compra: O-17 - <b>A&B</b>"));

    struct Caso
    {
        const char *para, *utilizador, *director, *copias;
    };
    const Caso casos[] = {
        {"compras@firma.pt", "ana@firma.pt", "rui@firma.pt", "ana@firma.pt;rui@firma.pt"},
        {"x@firma.pt;ANA@firma.pt", "ana@firma.pt", "rui@firma.pt", "rui@firma.pt"},
        // Only a whole address counts: "ana@firma.pt" is no copy of "joana@firma.pt".
        {"joana@firma.pt", "ana@firma.pt", "", "ana@firma.pt"},
        {"compras@firma.pt", "ana@firma.pt", "Ana@Firma.pt", "ana@firma.pt"},
    };
    for (const Caso &c : casos) {
        const QString director = QString::fromLatin1(c.director);
        EXPECT_EQ(AvisoEncomenda::Copias(QString::fromLatin1(c.para), QString::fromLatin1(c.utilizador),
                                         director.isEmpty() ? std::nullopt : std::optional<QString>(director)),
                  QString::fromLatin1(c.copias))
            << c.para;
    }
    EXPECT_EQ(AvisoEncomenda::Destinatarios(true, QStringLiteral("a@x.pt"), QStringLiteral("b@x.pt")), QStringLiteral("a@x.pt"));
    EXPECT_EQ(AvisoEncomenda::Destinatarios(false, QStringLiteral("a@x.pt"), QString()), QStringLiteral("a@x.pt"));
    EXPECT_EQ(AvisoEncomenda::Destinatarios(false, QStringLiteral("a@x.pt"), QStringLiteral("b@x.pt")), QStringLiteral("a@x.pt;b@x.pt"));
}

class ImprimirNotaEncomendaObraTest : public NotaEncomendaObraTest
{
protected:
    // What the surface printed, each text without the blanks the wrapping leaves around it.
    static QStringList impressos(const RecordingSurface &s, long pagina = 0)
    {
        QStringList t = s.texts(pagina);
        for (QString &x : t)
            x = x.trimmed();
        return t;
    }

    ImprimirNotaEncomenda::Encomenda encomenda(bool longa)
    {
        ImprimirNotaEncomenda::Encomenda e;
        e.dados.fornecedor = QStringLiteral("Betões SA");
        for (QString &t : e.dados.textos)
            t = QStringLiteral("----------");
        e.dados.textos[0] = QStringLiteral("Escola Norte");
        e.dados.textos[6] = longa ? QStringList(120, QStringLiteral("Uma linha das observações")).join(QStringLiteral("\r\n"))
                                  : QStringLiteral("Nada");
        e.dados.textos[7] = QStringLiteral("07 janeiro 2025");
        e.dados.textos[8] = QStringLiteral("Ana Silva");
        e.referencia = QStringLiteral("57-3/24");
        e.fornecedor = 12;
        return e;
    }
};

TEST_F(ImprimirNotaEncomendaObraTest, AnOrderCarriesTheFirmsFooterOnEveryPageAndStaysOnThePage)
{
    RecordingSurface s;
    db::Database base = controlo();
    ASSERT_TRUE(ImprimirNotaEncomenda::Imprimir(nullptr, s, base, PastaControlo, encomenda(true), {9, 7, false, false, false}));
    ASSERT_GT(s.pageCount(), 1);
    for (long p = 1; p <= s.pageCount(); ++p)
        EXPECT_TRUE(impressos(s, p).contains(QStringLiteral("Construções Lda"))) << p;
    const QStringList textos = impressos(s);
    EXPECT_TRUE(textos.contains(QStringLiteral("N/ REF:57-3/24")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Betões SA (NIF 501234567)")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Ana Silva")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Porto, 07 de janeiro de 2025")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Elaborado por: Ana Silva")));
    for (const RecordingSurface::Call &c : s.calls()) {
        if (c.name == QLatin1String("TextOut") || c.name == QLatin1String("LineTo")) {
            EXPECT_LE(c.args[1].toDouble(), s.PageHeight()) << c.toString().toStdString();
        }
    }
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintDirect")).size(), 1);
}

TEST_F(ImprimirNotaEncomendaObraTest, AContractPrintsTheLicenceOrWarnsWithoutIt)
{
    db::Database base = controlo();
    {
        RecordingSurface s;
        scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("o contrato não possui nº de alvará"));
        ASSERT_TRUE(ImprimirNotaEncomenda::Imprimir(nullptr, s, base, PastaControlo, encomenda(false), {9, 7, false, true, false}));
        EXPECT_TRUE(scriptedHost().drained());
        scriptedHost().reset();
        const QStringList textos = impressos(s);
        // Each row prints its label and its text: the next item follows two empty rows below the name.
        EXPECT_EQ(textos.indexOf(QStringLiteral("Betões SA (NIF 501234567)")) + 5, textos.indexOf(QStringLiteral("Obra:")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Elaborado por: Ana Silva")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Construções Lda:")));
        EXPECT_FALSE(textos.contains(QStringLiteral("www.firma.pt")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Construções Lda, com sede em Rua Um, Porto, titular do Alvará 99 celebra")));
    }
    base.execute(fixtureDoor(), QStringLiteral("UPDATE Fornecedores SET alvara = '4411', alvara_tipo = '1'"));
    RecordingSurface s;
    ASSERT_TRUE(ImprimirNotaEncomenda::Imprimir(nullptr, s, base, PastaControlo, encomenda(false), {9, 7, false, true, false}));
    const QStringList textos = impressos(s);
    const qsizetype nome = textos.indexOf(QStringLiteral("Betões SA (NIF 501234567)"));
    ASSERT_GE(nome, 0);
    // Two rows below the name (a label and a text a row): the licence.
    EXPECT_EQ(textos.value(nome + 4), QStringLiteral("Alvará 4411"));

    EXPECT_EQ(ImprimirNotaEncomenda::TextoFornecedor(QStringLiteral("X"), db::Value(), db::Value(QStringLiteral("7")),
                                                     db::Value(QStringLiteral("abc")), true),
              QStringLiteral("X (NIF )\r\n\r\nCertificado 7"));
}

// The reference line and the supplier's taxpayer number are printed in the language the note is
// printed in; the reference and the number are the order's own.
TEST_F(ImprimirNotaEncomendaObraTest, TheReferenceAndTheTaxpayerNumberArePrintedInTheUsersLanguage)
{
    const auto repoe = qScopeGuard([] {
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
    });
    struct Caso
    {
        int idioma;
        const char *referencia;
        const char *fornecedor;
    };
    const Caso casos[] = {
        {2, "Our ref.: 57-3/24", "Betões SA (VAT No. 501234567)"},
        {3, "N/ Ref.: 57-3/24", "Betões SA (NIF 501234567)"},
        {4, "N/Réf. : 57-3/24", "Betões SA (N° TVA 501234567)"},
    };
    db::Database base = controlo();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        IdiomaActual = float(c.idioma);
        Linguagens2::CarregaTextos();
        RecordingSurface s;
        ASSERT_TRUE(ImprimirNotaEncomenda::Imprimir(nullptr, s, base, PastaControlo, encomenda(false), {9, 7, false, false, false}));
        const QStringList textos = impressos(s);
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.referencia))) << textos.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(textos.contains(QString::fromUtf8(c.fornecedor))) << textos.join(QLatin1Char('|')).toStdString();
    }
}

TEST(LinhaDataTest, TheDateLineJoinsTheDateAsThePrintoutsLanguageDoes)
{
    // The date box holds the date as the order window wrote it in the interface language; the
    // line joins its day, month and year as that language does, and leaves any other text as typed.
    const struct
    {
        int idioma;
        const char *data, *linha;
    } casos[] = {{1, "07 janeiro 2025", "Porto, 07 de janeiro de 2025"},
                 {2, "07 January 2025", "Porto, 07 January 2025"},
                 {3, "07 enero 2025", "Porto, 07 de enero de 2025"},
                 {4, "07 janvier 2025", "Porto, 07 janvier 2025"},
                 {1, "----------", "Porto, ----------"},
                 {1, "fim de janeiro", "Porto, fim de janeiro"}};
    Linguagens2::CarregaTextos();
    for (const auto &c : casos) {
        IdiomaActual = c.idioma;
        EXPECT_EQ(ImprimirNotaEncomenda2::LinhaData(QStringLiteral("Porto"), QString::fromUtf8(c.data)), QString::fromUtf8(c.linha));
    }
    IdiomaActual = 1;
}

TEST_F(NotaEncomendaObraTest, TheTemplateEditorMakesTheFirmsTemplatesAndSairWritesNothing)
{
    auto j = std::make_unique<frmNotaEncomendaEditar>();
    j->show();
    db::Database base = controlo();
    ASSERT_TRUE(base.hasTable(QStringLiteral("Layout")));
    EXPECT_FALSE(base.hasField(QStringLiteral("Layout"), QStringLiteral("text3_1")));
    const ModelosEncomenda::Modelos feitos = ModelosEncomenda::Ler(base, {});
    EXPECT_EQ(feitos, [] {
        ModelosEncomenda::Modelos m = ModelosEncomenda::PorOmissaoControlo(QStringLiteral("CONSTRUÇÕES LDA"));
        m.text3_1.clear();
        m.text3_2.clear();
        return m;
    }());
    EXPECT_EQ(feitos.text6_1, QStringLiteral("Pagamentos a 60 dias da data da fatura."));
    EXPECT_EQ(feitos.text7_2.split(QStringLiteral("\r\n")).size(), 13);
    EXPECT_FALSE(j->Text1->isVisibleTo(j.get()));
    EXPECT_FALSE(j->Text3->isVisibleTo(j.get()));

    const QByteArray antes = [&] {
        QFile f(base.path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    j->Text5->setPlainText(QStringLiteral("Entrega imediata"));
    j->Option2->setChecked(true);
    j->Option2_Click();
    EXPECT_TRUE(j->Text1->isVisibleTo(j.get()));
    j->Option1->setChecked(true);
    j->Option1_Click();
    EXPECT_EQ(j->Text5->toPlainText(), QStringLiteral("Entrega imediata"));
    j->Cancelar_Click();
    QFile f(base.path());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);

    auto k = std::make_unique<frmNotaEncomendaEditar>();
    k->show();
    k->Text6->setPlainText(QStringLiteral("A pronto"));
    k->Ok_Click();
    EXPECT_EQ(ModelosEncomenda::Ler(base, {}).text6_1, QStringLiteral("A pronto"));
}

// A user the workstation does not know yet is asked for a name and an e-mail in the user's
// language, and the answers are kept for the next order.
TEST_F(NotaEncomendaObraTest, TheUsersNameAndEmailAreAskedInTheUsersLanguage)
{
    for (const char *chave : {"Utilizador", "UtilizadorEmail"})
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QString::fromLatin1(chave), QString());
    IdiomaActual = 2;
    scriptedHost().expectInput(QStringLiteral("Ana Silva"), "user's name");
    scriptedHost().expectInput(QStringLiteral("ana@firma.pt"), "e-mail");
    const auto [nome, email] = ComumEncomenda::PedeUtilizador();
    IdiomaActual = 1;
    EXPECT_EQ(nome, QStringLiteral("Ana Silva"));
    EXPECT_EQ(email, QStringLiteral("ana@firma.pt"));
    for (const auto &pedido : scriptedHost().asked())
        EXPECT_FALSE(pedido.text.contains(QStringLiteral("Introduza"))) << pedido.text.toStdString();
    EXPECT_EQ(ComumEncomenda::PedeUtilizador(), std::make_pair(nome, email)) << "asked once";
}

} // namespace
