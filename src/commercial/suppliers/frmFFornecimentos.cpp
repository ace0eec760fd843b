#include "commercial/suppliers/frmFFornecimentos.h"

#include "commercial/LedgerSetup.h"
#include "commercial/data/DocumentosPdf.h"
#include "commercial/data/PaidRule.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QLocale>

namespace {

constexpr int kDocVermelho = 255;
constexpr int kDocSemMais = 6716;
constexpr int kDocFalhaPdf = 6717;
constexpr int kDocShift = 1;
constexpr int kDocTeclaK = 75;

const std::vector<double> kDocLarguras = {0, 0.05, 0.07, 0.10, 0, 0.20, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.10, 0, 0, 0.02, 0};
const std::vector<double> kDocLargurasPdf = {0, 0.05, 0.07, 0.10, 0, 0.16, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.11, 0, 0.03, 0.02, 0};

CommercialListWindow::Registo docRegisto()
{
    CommercialListWindow::Registo r;
    r.caption = Linguagens2::Traduz(7164);
    r.chaveAltura = QStringLiteral("ControleHFFornecedores");
    r.chaveLargura = QStringLiteral("ControleWFFornecedores");
    r.cabecalhos = {QString(),
                    Linguagens2::Traduz(8389),
                    Linguagens2::Traduz(9225),
                    Linguagens2::Traduz(9310),
                    Linguagens2::Traduz(591),
                    Linguagens2::Traduz(9289),
                    Linguagens2::Traduz(9228),
                    Linguagens2::Traduz(9229),
                    Linguagens2::Traduz(9229),
                    Linguagens2::Traduz(5098),
                    Linguagens2::Traduz(5098),
                    Linguagens2::Traduz(9230),
                    Linguagens2::Traduz(9230),
                    Linguagens2::Traduz(9231),
                    Linguagens2::Traduz(9232),
                    Linguagens2::Traduz(8105),
                    Linguagens2::Traduz(9233),
                    Linguagens2::Traduz(9329),
                    Linguagens2::Traduz(9234),
                    Linguagens2::Traduz(9235)};
    r.larguras = kDocLarguras;
    r.alturaCabecalho = 1000;
    r.soma = true;
    r.ordenacao = CommercialListWindow::OrdenacaoDocumentos();
    r.procuraPrimeira = 2;
    r.procuraUltima = 5;
    r.caixaFiltro = true;
    return r;
}

QString docData(const db::RowReader &r, int i)
{
    const QDate d = r.toDay(i);
    return d.isValid() ? FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat) : QString();
}

QString docValor(const db::RowReader &r, int i, bool formatado)
{
    if (r.isNull(i))
        return QString();
    return formatado ? FuncoesPublicas::FormataNumero(r.toDouble(i), 2) : QString::number(r.toDouble(i), 'g', 15);
}

} // namespace

frmFFornecimentos::frmFFornecimentos(QWidget *parent)
    : CommercialListWindow(QStringLiteral("frmFFornecimentos"), docRegisto(), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(9311), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(Linguagens2::Traduz(9312), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    connect(Check1, &QCheckBox::clicked, this, [this] {
        Carrega(QString());
        Form_Resize();
    });
    connect(Check2, &QCheckBox::clicked, this, [this] { Carrega(QString()); });
    NovaFatura = CommandB::Novo(Linguagens2::Traduz(9236), "NovaFatura", this, true);
    CommandB2 = CommandB::Novo(Linguagens2::Traduz(9313), "CommandB2", this, true);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(9247), "CommandB1", this, true);
    connect(NovaFatura, &CommandB::Click, this, [this](int) { NovaFatura_Click(); });
    DispoeBotoes({Check1, Check2, NovaFatura, CommandB2, CommandB1});
    connect(CommandB2, &CommandB::Click, this, [this](int) { CommandB2_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
}

bool frmFFornecimentos::Form_Load()
{
    if (!LedgerSetup::ensure())
        return false;
    // The document editor, the payment and the account come with their own windows.
    DisponivelSeRegistada(NovaFatura, QStringLiteral("frmFListaFaturas"));
    DisponivelSeRegistada(CommandB2, QStringLiteral("frmFEmissaoPagamento"));
    DisponivelSeRegistada(CommandB1, QStringLiteral("frmFContaCorrente"));
    AbreLista();
    return true;
}

void frmFFornecimentos::Carrega(const QString &filtro)
{
    m_documentos.clear();
    m_falhou = false;
    // One listing of the folder per load.
    const QSet<qint64> comPdf = Check1->isChecked() ? DocumentosPdf::Numeros(DocumentosPdf::Pasta(PastaControlo)) : QSet<qint64>();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        const QString campos = QStringLiteral("ID, tipo, nfatura, reffornecedor, fornecedor, nomefornecedor, data, valorsemiva, iva, "
                                              "valortotal, datapagamento, conferida, responsavel, anulada, pago");
        db::Params valores;
        QString sql = QStringLiteral("SELECT %1 FROM Faturas ").arg(campos);
        if (Check2->isChecked()) {
            sql += QStringLiteral("WHERE tipo <> ? AND anulada = ? AND pago = ? ORDER BY data, ID");
            valores = {QStringLiteral("VF"), false, false};
        } else {
            sql += QStringLiteral("ORDER BY ID DESC");
        }
        db::RowReader r(base, sql, valores);
        while (r.next()) {
            Documento d;
            d.id = r.toLong(0);
            const QString nome = r.toText(5);
            d.nome = nome.toUpper();
            QStringList &c = d.celulas;
            c.resize(19);
            c[0] = r.toText(1);
            c[1] = r.isNull(2) ? QString() : QString::number(r.toLong(2));
            c[2] = r.toText(3);
            c[3] = r.isNull(4) ? QString() : QString::number(r.toLong(4));
            c[4] = nome;
            c[5] = docData(r, 6);
            c[6] = docValor(r, 7, true);
            c[7] = docValor(r, 7, false);
            c[8] = docValor(r, 8, true);
            c[9] = docValor(r, 8, false);
            c[10] = docValor(r, 9, true);
            c[11] = docValor(r, 9, false);
            c[12] = docData(r, 10);
            // Shown when it holds a date: its day tells, with no time zone consulted.
            c[13] = r.toDay(11).isValid() ? r.toText(11) : QString();
            c[14] = r.toText(12);
            d.anulada = !r.isNull(13) && r.toBool(13);
            c[15] = d.anulada ? QStringLiteral("True") : QStringLiteral("False");
            c[16] = !r.isNull(2) && comPdf.contains(r.toLong(2)) ? QStringLiteral("pdf") : QString();
            c[17] = !r.isNull(14) && r.toBool(14) ? QStringLiteral("v") : QString();
            const QDate dia = r.toDay(6);
            c[18] = dia.isValid() ? dia.toString(QStringLiteral("yyyyMMdd")) : QString();
            // Kept at their exact size, the grid takes the cells as they are at every filter key.
            for (QString &t : c)
                t.squeeze();
            m_documentos.push_back(std::move(d));
        }
    } catch (const std::exception &e) {
        m_falhou = true;
        Mostra(filtro);
        BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        return;
    }
    Mostra(filtro);
}

void frmFFornecimentos::Filtra(const QString &filtro)
{
    Mostra(filtro);
}

void frmFFornecimentos::Mostra(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    std::vector<const Documento *> vistos;
    vistos.reserve(m_documentos.size());
    for (const Documento &d : m_documentos)
        if (filtro.isEmpty() || d.nome.contains(filtro))
            vistos.push_back(&d);
    MSFG->setRows(1);
    MSFG->setRows(int(vistos.size()) + 1);
    for (int linha = 1; linha <= int(vistos.size()); ++linha) {
        const Documento &d = *vistos[std::size_t(linha - 1)];
        PreencheLinha(linha, d.id, d.celulas);
        if (d.anulada)
            CorDaLinha(linha, kDocVermelho);
    }
    if (m_falhou) {
        // What was read stays, closed by a row that says the list stops there.
        const int linha = AcrescentaLinha(0, {});
        MSFG->setTextMatrix(linha, colNome, Linguagens2::Traduz(kDocSemMais));
    }
}

void frmFFornecimentos::Form_Resize()
{
    CommercialListWindow::Form_Resize();
    AplicaLarguras(Check1->isChecked() ? kDocLargurasPdf : kDocLarguras);
}

void frmFFornecimentos::MSFG_DblClick()
{
    const int r = MSFG->Row();
    // The header, and a row that holds no document, open nothing.
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0)
        return;
    if (MSFG->Col() == colPdf) {
        if (MSFG->TextMatrix(r, colPdf) != QLatin1String("pdf"))
            return;
        const std::optional<double> numero = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colNumero));
        const QStringList ficheiros =
            numero ? DocumentosPdf::Ficheiros(DocumentosPdf::Pasta(PastaControlo), qint64(*numero)) : QStringList();
        if (ficheiros.isEmpty() || !shell::openDocument(ficheiros.front()))
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kDocFalhaPdf), MsgBoxCentrada::Aviso);
        return;
    }
    if (!WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(false, MSFG->RowData(r), this);
    Actualizar();
    if (r < MSFG->Rows())
        MSFG->setRow(r);
}

void frmFFornecimentos::NovaFatura_Click()
{
    if (!WindowRegistry::isRegistered(QStringLiteral("frmFListaFaturas")))
        return;
    frmFListaFaturas::AbreDocumento(false, 0, this);
    Actualizar();
}

void frmFFornecimentos::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == kDocTeclaK && Shift == kDocShift) {
        KeyCode = 0;
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9314), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            PaidRule::Recalculate(base, [](int feito, int total) { JanelaPrincipal::MostraProgresso(feito, total); });
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        return;
    }
    if (KeyCode != ui::vbKeyEscape && Shift != 0)
        return;
    CommercialListWindow::MSFG_KeyDown(KeyCode, Shift);
}

void frmFFornecimentos::AbreDoFornecedorDaLinha(const QString &forma, bool pagamento)
{
    const int r = MSFG->Row();
    if (r < 1 || r >= MSFG->Rows() || MSFG->RowData(r) == 0 || !WindowRegistry::isRegistered(forma))
        return;
    const std::optional<double> codigo = FuncoesPublicas::LeNumero(MSFG->TextMatrix(r, colFornecedor));
    if (!codigo)
        return;
    const QString nome = MSFG->TextMatrix(r, colNome);
    AbreDoFornecedor(forma, qint64(*codigo), nome, pagamento, pagamento ? QString() : nome + Linguagens2::Traduz(9315));
    if (pagamento)
        Actualizar();
}

void frmFFornecimentos::CommandB2_Click()
{
    AbreDoFornecedorDaLinha(QStringLiteral("frmFEmissaoPagamento"), true);
}

void frmFFornecimentos::CommandB1_Click()
{
    AbreDoFornecedorDaLinha(QStringLiteral("frmFContaCorrente"), false);
}
