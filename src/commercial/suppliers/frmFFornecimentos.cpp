#include "commercial/suppliers/frmFFornecimentos.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/DocumentosPdf.h"
#include "commercial/data/RegraPago.h"
#include "commercial/suppliers/frmFListaFaturas.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/JanelaPrincipal.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "platform/db/RowReader.h"
#include "platform/shell/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QCheckBox>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr int kDocVermelho = 255;
constexpr int kDocSemMais = 6716;
constexpr int kDocFalhaPdf = 6717;

const std::vector<double> kDocLarguras = {0, 0.05, 0.07, 0.10, 0, 0.20, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.10, 0, 0, 0.02, 0};
const std::vector<double> kDocLargurasPdf = {0, 0.05, 0.07, 0.10, 0, 0.16, 0.10, 0.07, 0, 0.07, 0, 0.07, 0, 0.10, 0.05, 0.11, 0, 0.03, 0.02, 0};

JanelaListaComercial::Registo docRegisto()
{
    JanelaListaComercial::Registo r;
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
    r.ordenacao = JanelaListaComercial::OrdenacaoDocumentos();
    r.procuraPrimeira = 2;
    r.procuraUltima = 5;
    r.caixaFiltro = true;
    return r;
}

// A day's short date and its sorting key "yyyyMMdd".
struct DocDia
{
    QString curta;
    QString chave;
};

// The days a load has met: one day holds many documents, so each stored text is read as a day
// once, and each day written once.
struct DocDias
{
    DiasLidos lidos;
    QHash<qint64, DocDia> escritos;
};

// The day of column i, whose stored text column texto gives.
DocDia docDia(const db::RowReader &r, int i, int texto, DocDias &dias)
{
    const QDate d = dias.lidos(r, i, texto);
    if (!d.isValid())
        return {};
    auto t = dias.escritos.find(d.toJulianDay());
    if (t == dias.escritos.end())
        t = dias.escritos.insert(d.toJulianDay(), {FuncoesPublicas::regionalSettings().toString(d, QLocale::ShortFormat),
                                                   d.toString(QStringLiteral("yyyyMMdd"))});
    return t.value();
}

void docInteiro(QString &textos, const db::Value &v)
{
    if (v.isNull())
        return;
    char texto[24];
    const auto fim = std::to_chars(texto, texto + sizeof texto, v.toLong()).ptr;
    textos += QLatin1String(texto, fim);
}

// An amount, read once, in both its forms: with two decimals as the user reads it, and plain:
// 15 significant digits, a point.
void docValor(QString &formatados, QString &simples, const db::Value &v, FuncoesPublicas::TextoNumero &escrito)
{
    if (v.isNull())
        return;
    const double valor = v.toDouble();
    FuncoesPublicas::FormataNumero(valor, 2, escrito);
    formatados += FuncoesPublicas::VistaTexto(escrito);
    if (valor == 0) {
        simples += QLatin1Char('0');
        return;
    }
    // A value written in 15 digits or fewer has no doubt to round at the 15th: its text is the one
    // Qt writes at 15 digits, made here from its shortest digits as printf's %.15g lays them out
    // (a subnormal, which holds fewer digits, is left to Qt, as are longer ones, where a half may
    // round either way).
    if (std::isfinite(valor) && std::abs(valor) >= std::numeric_limits<double>::min()) {
        char texto[40];
        const char *fim = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::scientific).ptr;
        const char *p = texto;
        if (*p == '-') {
            simples += QLatin1Char('-');
            ++p;
        }
        const char *e = std::find(p, fim, 'e');
        char digitos[16];
        int k = 0;
        for (const char *q = p; q < e && k <= 15; ++q)
            if (*q != '.' && k++ < 15)
                digitos[k - 1] = *q;
        int x = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), fim, x);
        if (k <= 15) {
            if (x < -4 || x >= 15) {
                simples += QLatin1String(p, fim);
            } else if (x < 0) {
                simples += QLatin1String("0.");
                for (int z = 0; z < -x - 1; ++z)
                    simples += QLatin1Char('0');
                simples += QLatin1String(digitos, k);
            } else {
                simples += QLatin1String(digitos, std::min(k, x + 1));
                for (int z = k; z <= x; ++z)
                    simples += QLatin1Char('0');
                if (k > x + 1) {
                    simples += QLatin1Char('.');
                    simples += QLatin1String(digitos + x + 1, k - x - 1);
                }
            }
            return;
        }
        if (valor < 0)
            simples.chop(1);
    }
    simples += QString::number(valor, 'g', 15);
}

} // namespace

frmFFornecimentos::frmFFornecimentos(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFFornecimentos"), docRegisto(), parent)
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
    if (!PreparacaoComercial::Garante())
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
    m_nomes.clear();
    m_iniciosNomes.clear();
    for (int p = 0; p < kPartes; ++p) {
        m_partes[std::size_t(p)].clear();
        m_inicios[std::size_t(p)].assign(1, 0);
    }
    m_falhou = false;
    // One listing of the folder per load.
    const QSet<qint64> comPdf = Check1->isChecked() ? DocumentosPdf::Numeros(DocumentosPdf::Pasta(PastaControlo)) : QSet<qint64>();
    try {
        db::Database base = BaseControlo::Abre(PastaControlo);
        // The dates' texts as stored, beside them: a day is read once per text.
        const QString campos = QStringLiteral("ID, tipo, nfatura, reffornecedor, fornecedor, nomefornecedor, data, valorsemiva, iva, "
                                              "valortotal, datapagamento, conferida, responsavel, anulada, pago, CAST(data AS TEXT) AS datatexto, "
                                              "CAST(datapagamento AS TEXT) AS datapagamentotexto");
        db::Params valores;
        QString sql = QStringLiteral("SELECT %1 FROM Faturas ").arg(campos);
        if (Check2->isChecked()) {
            sql += QStringLiteral("WHERE tipo <> ? AND %1 AND %2 ORDER BY data, ID")
                       .arg(DocumentoEmVigorSql(), RegraPago::TalvezPorPagar(QStringLiteral("Faturas")));
            valores = {QStringLiteral("VF")};
        } else {
            sql += QStringLiteral("ORDER BY ID DESC");
        }
        db::RowReader r(base, sql, valores);
        // The checked column keeps days of its own: a text it holds may read otherwise in a date's column.
        DocDias dias, conferidas;
        FuncoesPublicas::TextoNumero escrito;
        // What the payments settle, read once a document whose mark is unset asks for it.
        std::optional<RegraPago::Liquidacoes> liquidacoes;
        const auto parte = [this](int p) -> QString & { return m_partes[std::size_t(p)]; };
        while (r.next()) {
            // Each cell is read once, whatever its row makes of it.
            const db::Value tipo = r.value(1), numero = r.value(2), fornecedor = r.value(4), total = r.value(9), marca = r.value(14);
            const QString tipoTexto = tipo.toText();
            if (marca.isNull() && !liquidacoes)
                liquidacoes = RegraPago::LeLiquidacoes(base);
            const double liquidado = marca.isNull() && !tipo.isNull() && !numero.isNull() && !fornecedor.isNull() && !r.isNull(15)
                                         ? liquidacoes->de(fornecedor.toLong(), numero.toLong(), tipoTexto, r.toText(15))
                                         : 0.0;
            const bool documentoPago = RegraPago::Pago(tipoTexto, liquidado, total.toDouble(), marca);
            if (Check2->isChecked() && documentoPago)
                continue;
            Documento d;
            d.id = r.toLong(0);
            parte(0) += tipoTexto;
            docInteiro(parte(1), numero);
            parte(2) += r.toText(3);
            docInteiro(parte(3), fornecedor);
            parte(4) += r.toText(5);
            const DocDia dia = docDia(r, 6, 15, dias);
            parte(5) += dia.curta;
            docValor(parte(6), parte(7), r.value(7), escrito);
            docValor(parte(8), parte(9), r.value(8), escrito);
            docValor(parte(10), parte(11), total, escrito);
            parte(12) += docDia(r, 10, 16, dias).curta;
            // Shown when it holds a date: its day tells, with no time zone consulted.
            if (!docDia(r, 11, 11, conferidas).curta.isEmpty())
                parte(13) += r.toText(11);
            parte(14) += r.toText(12);
            const db::Value anulada = r.value(13);
            d.anulada = !anulada.isNull() && anulada.toBool();
            parte(15) += d.anulada ? QLatin1String("True") : QLatin1String("False");
            if (!comPdf.isEmpty() && !numero.isNull() && comPdf.contains(numero.toLong()))
                parte(16) += QLatin1String("pdf");
            if (documentoPago)
                parte(17) += QLatin1Char('v');
            parte(18) += dia.chave;
            for (int p = 0; p < kPartes; ++p) {
                // The grid places a column's texts with 32 bits: no list holds more.
                if (m_partes[std::size_t(p)].size() > std::numeric_limits<quint32>::max())
                    throw std::length_error("documents list too long");
                m_inicios[std::size_t(p)].push_back(quint32(m_partes[std::size_t(p)].size()));
            }
            m_documentos.push_back(d);
        }
    } catch (const std::exception &e) {
        m_falhou = true;
        // The document being read when it failed leaves none of its texts.
        for (int p = 0; p < kPartes; ++p) {
            m_inicios[std::size_t(p)].resize(m_documentos.size() + 1);
            m_partes[std::size_t(p)].truncate(m_inicios[std::size_t(p)].back());
        }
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

QStringView frmFFornecimentos::Parte(std::size_t documento, int parte) const
{
    const std::vector<quint32> &inicios = m_inicios[std::size_t(parte)];
    return QStringView(m_partes[std::size_t(parte)]).sliced(inicios[documento], inicios[documento + 1] - inicios[documento]);
}

void frmFFornecimentos::Mostra(const QString &filtro)
{
    CargaGrelha carga(*MSFG);
    // The names in capitals, as the filter compares them, are written at the first filter of a load.
    if (!filtro.isEmpty() && m_iniciosNomes.size() != m_documentos.size() + 1) {
        m_nomes.clear();
        m_iniciosNomes.assign(1, 0);
        for (std::size_t d = 0; d < m_documentos.size(); ++d) {
            m_nomes += Parte(d, kParteNome).toString().toUpper();
            m_iniciosNomes.push_back(m_nomes.size());
        }
    }
    std::vector<std::size_t> vistos;
    vistos.reserve(m_documentos.size());
    for (std::size_t d = 0; d < m_documentos.size(); ++d)
        if (filtro.isEmpty()
            || QStringView(m_nomes).sliced(m_iniciosNomes[d], m_iniciosNomes[d + 1] - m_iniciosNomes[d]).contains(filtro))
            vistos.push_back(d);
    MSFG->setRows(1);
    MSFG->setRows(int(vistos.size()) + 1);
    // A column at a time: each column's texts are written in one go, not a cell at a time.
    std::vector<QStringView> coluna(vistos.size());
    for (int c = 0; c < kPartes && c + 1 < MSFG->Cols(); ++c) {
        for (std::size_t i = 0; i < vistos.size(); ++i)
            coluna[i] = Parte(vistos[i], c);
        MSFG->setColumnTexts(c + 1, 1, coluna);
    }
    for (int linha = 1; linha <= int(vistos.size()); ++linha) {
        const Documento &d = m_documentos[vistos[std::size_t(linha - 1)]];
        MSFG->setRowData(linha, d.id);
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
    JanelaListaComercial::Form_Resize();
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
    if (KeyCode == ui::vbKeyK && Shift == ui::vbShiftMask) {
        KeyCode = 0;
        if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(9314), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
            return;
        try {
            db::Database base = BaseControlo::Abre(PastaControlo);
            RegraPago::Recalcula(base, [](int feito, int total) { JanelaPrincipal::MostraProgresso(feito, total); });
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, BaseControlo::CaminhoFicheiro(PastaControlo));
        }
        return;
    }
    if (KeyCode != ui::vbKeyEscape && Shift != 0)
        return;
    JanelaListaComercial::MSFG_KeyDown(KeyCode, Shift);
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
