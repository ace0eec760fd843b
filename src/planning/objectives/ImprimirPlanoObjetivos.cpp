#include "planning/objectives/ImprimirPlanoObjetivos.h"

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "planning/print/TabelaObraImpressao.h"

#include <algorithm>
#include <cmath>

namespace ImprimirPlanoObjetivos {

namespace {

const QString kLetra = QStringLiteral("Arial Narrow");
constexpr long kPreto = 0;
constexpr long kCinzentoBanda = 220 + 256 * 220 + 65536 * 220;
constexpr long kCinzentoFundo = 224 + 256 * 224 + 65536 * 224;

// The table's columns: the left margin, then Item, Atividade, Result. and Obs.
constexpr double kColunas[] = {1300, 1500, 12000, 1300, 3700};
constexpr double kFimColunas = 19800;
constexpr double kDireitaTabela = 19804;
constexpr double kTopo = 800;
// A cell prints at most this many wrapped lines, 400 apart.
constexpr int kLinhasCelula = 4;
constexpr double kEntreLinhas = 400;

double arredonda(double v)
{
    return std::round(v);
}

// A note's lines joined into one text: each line break becomes the separator.
QString juntaLinhas(QString texto, const QString &separador)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.replace(QLatin1Char('\n'), separador);
}

} // namespace

std::array<QString, 4> Titulos()
{
    return {Linguagens2::Traduz(9538), Linguagens2::Traduz(3046), Linguagens2::Traduz(9539), Linguagens2::Traduz(439)};
}

Folha DoMes(const objectivos::MesObjectivos &mes, const QString &director, bool comResultados)
{
    Folha f;
    f.mes = mes.mes();
    f.obra = mes.obra();
    f.director = director;
    f.comResultados = comResultados;
    f.linhas.push_back({Titulos(), false});
    QStringList resultados;
    for (const objectivos::Linha &l : mes.linhas()) {
        const objectivos::Titulo t = objectivos::FormataTitulo(l.tarefa);
        f.linhas.push_back({{l.item, t.texto, l.resultado, l.obs}, t.negrito});
        resultados << l.resultado;
    }
    // The grid shows rows 2 to 9 whatever the month holds.
    while (int(f.linhas.size()) < objectivos::PrimeiraLinhaGrelha + objectivos::LinhasIniciais - 1)
        f.linhas.push_back({{QString(), QStringLiteral("  "), QString(), QString()}, false});
    f.media = objectivos::MediaResultados(resultados);
    f.classificacao = f.media;
    f.contagens = mes.folha().contagens;
    f.notas = mes.folha().notas;
    const objectivos::Resumo r = objectivos::CalculaResumo(f.contagens, f.media);
    f.percentagens = r.percentagens;
    f.classificacaoMes = r.classificacao;
    return f;
}

std::vector<Folha> FolhasDoMes(db::Database &base, const QDate &mes)
{
    std::vector<Folha> folhas;
    for (const objectivos::ObraPlaneada &obra : objectivos::ObrasPlaneadas(base)) {
        objectivos::MesObjectivos m(base, obra.obra, mes);
        m.carrega();
        const bool comActividade = std::any_of(m.linhas().begin(), m.linhas().end(),
                                               [](const objectivos::Linha &l) { return !l.tarefa.trimmed().isEmpty(); });
        if (comActividade)
            folhas.push_back(DoMes(m, obra.director, true));
    }
    return folhas;
}

Impressao::Impressao(print::PrintSurface &documento, QWidget *dono) : m_doc(documento), m_dono(dono) {}

void Impressao::acrescenta(const Folha &folha)
{
    if (m_obras == 0)
        m_doc.DocBegin();
    else
        m_doc.Page(m_doc.Page() + 1);
    m_doc.WindowOwner(m_dono);
    m_doc.WindowTitle(folha.obra);
    m_doc.TextAlign(print::AlignLeft);
    m_doc.SetFont(kLetra, 90, EstiloLetraImpressao);
    if (m_obras == 0) {
        m_doc.Page(1);
        // Measured once per document and kept for every site of it, so that the offsets of a
        // run's later sites are those of its first.
        m_unidade = m_doc.PageWidth() / 750.0;
    }
    ++m_obras;
    ImprimeLinhas(folha, PreparaLinhas(folha));
}

void Impressao::termina(bool directo)
{
    if (m_obras == 0)
        return;
    if (directo)
        m_doc.DoPrintDirect();
    else
        m_doc.DoPrintPreview();
}

std::vector<Impressao::Celulas> Impressao::PreparaLinhas(const Folha &folha) const
{
    std::vector<Celulas> linhas;
    for (const Folha::Linha &l : folha.linhas)
        linhas.push_back({l.celulas, l.negrito});
    if (!folha.comResultados)
        return linhas;
    const auto &c = folha.contagens;
    linhas.push_back({{QString(), Linguagens2::Traduz(15025), folha.media, QString()}, true});
    linhas.push_back({{QString(), Linguagens2::Traduz(15026) + c[0] + Linguagens2::Traduz(15029) + c[1],
                       folha.percentagens[0], QString()},
                      true});
    linhas.push_back({{QString(), Linguagens2::Traduz(15027) + c[2] + Linguagens2::Traduz(15029) + c[3],
                       folha.percentagens[1], QString()},
                      true});
    linhas.push_back({{QString(), Linguagens2::Traduz(15028) + c[4] + Linguagens2::Traduz(15029) + c[5],
                       folha.percentagens[2], QString()},
                      true});
    // The slot after the counts stays: without remarks it prints as an empty row.
    linhas.push_back({});
    const struct
    {
        int rotulo;
        const char *separador;
    } notas[] = {{15042, ";"}, {15043, "; "}, {15044, "; "}, {15045, "; "}};
    for (int i = 0; i < objectivos::NumeroNotas; ++i) {
        const QString &nota = folha.notas[std::size_t(i)];
        if (nota.trimmed().isEmpty())
            continue;
        linhas.back().texto[1] = Linguagens2::Traduz(notas[i].rotulo) + juntaLinhas(nota, QString::fromLatin1(notas[i].separador));
        if (i < objectivos::NumeroNotas - 1)
            linhas.push_back({});
    }
    // The lists drop the empty items their blank lines left.
    const std::size_t fim = linhas.size();
    for (std::size_t k = fim >= 4 ? fim - 4 : 0; k < fim; ++k) {
        QString &t = linhas[k].texto[1];
        t.replace(QStringLiteral("; ;"), QStringLiteral(";"));
        t.replace(QStringLiteral(";  ;"), QStringLiteral(";"));
        for (int vez = 0; vez < 3; ++vez)
            t.replace(QStringLiteral(";;"), QStringLiteral(";"));
        t.replace(QStringLiteral(";"), QStringLiteral("; "));
        t.replace(QStringLiteral(": ;"), QStringLiteral(":"));
    }
    return linhas;
}

double Impressao::ImprimeCabecalho(const Folha &folha)
{
    const double u = m_unidade;
    if (LogotipoVisivel) {
        long id = -1;
        m_doc.LoadImage(PastaControlo + QStringLiteral("carvelo.bmp"), id);
        if (id >= 0) {
            EscalaImpressao = 17;
            m_doc.PlaceImage(id, 1300, kTopo + 550, 1300 + 3600, kTopo + 1550, 11);
        }
    }
    m_doc.SetFont(kLetra, 90, EstiloLetraImpressao + print::StyleBold);
    const long h9 = m_doc.TextHeight(QStringLiteral("Abc"));
    m_doc.SetFont(kLetra, 108, EstiloLetraImpressao + print::StyleBold);
    m_doc.TextOut(5000 + u, kTopo + 1.5 * h9, folha.obra);
    m_doc.TextOut(5000 + u, kTopo + 3 * h9, folha.director);
    const long H = m_doc.TextHeight(QStringLiteral("Abc"));
    m_doc.SetFont(kLetra, 126, EstiloLetraImpressao + print::StyleBold);
    const double yTitulo = kTopo + 100 + 4 * H;
    const QString mes = Linguagens2::FormataData(folha.mes, QStringLiteral("MMMM")).toUpper();
    m_doc.TextOut(1300 + u, yTitulo, Linguagens2::Traduz(15030) + mes + QLatin1Char('/') + QString::number(folha.mes.year()));
    if (!folha.classificacao.trimmed().isEmpty())
        m_doc.TextOut(12000 + u, yTitulo,
                      folha.comResultados ? QString(Linguagens2::Traduz(15031) + folha.classificacaoMes)
                                          : QString(Linguagens2::Traduz(9473) + QLatin1Char(' ') + folha.classificacao));
    m_doc.SetPen(0, 40, kPreto);
    m_doc.SetFont(kLetra, 90, EstiloLetraImpressao);
    auto linha = [this](double x1, double y1, double x2, double y2) {
        m_doc.MoveTo(x1, y1);
        m_doc.LineTo(x2, y2);
    };
    const double yb = kTopo + 6.5 * H - 300;
    linha(1300, kTopo + 450, kDireitaTabela, kTopo + 450);
    linha(1300, kTopo + 1600, kDireitaTabela, kTopo + 1600);
    for (double x : {1300.0, 5000.0, kDireitaTabela})
        linha(x, kTopo + 450, x, kTopo + 1600);
    linha(1300, yb, kDireitaTabela, yb);
    linha(1300, kTopo + 450, 1300, yb);
    linha(kDireitaTabela, kTopo + 1600, kDireitaTabela, yb);
    return yb;
}

QStringList Impressao::DivideTexto(const QString &texto, int coluna)
{
    return impressaoobra::DivideTexto(m_doc, texto, kColunas[coluna] - m_unidade / 2);
}

void Impressao::ImprimeCelula(double x, double &y, const QString &texto, int coluna)
{
    QString semRetorno = texto;
    semRetorno.remove(QLatin1Char('\r'));
    const QStringList linhas = DivideTexto(semRetorno, coluna);
    if (linhas.size() == 1) {
        m_doc.TextOut(x, y, QStringLiteral("  ") + linhas.first());
        return;
    }
    const int n = std::min<int>(int(linhas.size()), kLinhasCelula);
    const double topo = y;
    for (int i = 0; i < n; ++i)
        m_doc.TextOut(x, topo + i * kEntreLinhas, QStringLiteral("  ") + linhas.at(i));
    y += (n - 1) * kEntreLinhas;
}

void Impressao::ImprimeLinhas(const Folha &folha, const std::vector<Celulas> &linhas)
{
    const long h = m_doc.TextHeight(QStringLiteral("Abc"));
    const double limite = m_doc.PageHeight() - 2 * h;
    const double unidadeLinha = arredonda(2.2 * h);
    double yTabela = arredonda(ImprimeCabecalho(folha));
    m_doc.FillSolidRect(1300, yTabela, kDireitaTabela, yTabela + 1.6125 * h, kCinzentoBanda);
    m_doc.BackColor(kCinzentoFundo);
    const int ultima = int(linhas.size());
    int linhaPagina = 1;
    double yLinha = yTabela;
    double yFimTabela = yTabela;
    for (int i = 1; i <= ultima;) {
        double x = kColunas[0];
        if (linhaPagina == 1) {
            yLinha = yTabela;
            yFimTabela = yLinha;
        }
        if (i != 1) {
            m_doc.SetFont(kLetra, 110, EstiloLetraImpressao);
            m_doc.BackColor(print::White);
        }
        // A row that starts a page prints even when the header leaves it no room, so that a run
        // always ends.
        if (yLinha < limite || linhaPagina == 1) {
            const Celulas &l = linhas[std::size_t(i - 1)];
            for (int c = 1; c <= 4; ++c) {
                m_doc.SetFont(kLetra, 110, EstiloLetraImpressao + (l.negrito ? print::StyleBold : 0));
                ImprimeCelula(arredonda(x + m_unidade), yLinha, l.texto[std::size_t(c - 1)], c);
                x += kColunas[c];
            }
            m_doc.MoveTo(1300, yLinha + 1.6 * h);
            m_doc.LineTo(kDireitaTabela, yLinha + 1.6 * h);
            ++i;
            yFimTabela = arredonda(yLinha + 1.6 * h);
        }
        yLinha = std::min(arredonda(yLinha + 2.2 * h), limite);
        m_doc.SetPen(0, i == 1 ? 40 : 0, kPreto);
        ++linhaPagina;
        if (yLinha >= limite && i <= ultima) {
            ImprimeRodape(yTabela, yFimTabela, limite, unidadeLinha);
            m_doc.Page(m_doc.Page() + 1);
            linhaPagina = 1;
            yTabela = arredonda(ImprimeCabecalho(folha) + 60);
        }
    }
    ImprimeRodape(yTabela, yFimTabela, limite, unidadeLinha);
}

void Impressao::ImprimeRodape(double yTabela, double yFimTabela, double limite, double unidadeLinha)
{
    yFimTabela = std::max(yFimTabela, yTabela);
    // The borders 40 wide, the separators between the columns thin.
    double x = 0;
    for (int c = 0; c < 5; ++c) {
        x += kColunas[c];
        const bool borda = c == 0 || c == 4;
        m_doc.SetPen(0, borda ? 40 : 0, kPreto);
        m_doc.MoveTo(x, yTabela);
        m_doc.LineTo(x, yFimTabela);
    }
    m_doc.SetPen(0, 40, kPreto);
    // The right border carried down to the page's limit when the table ends well above it.
    if (yFimTabela < limite - unidadeLinha)
        m_doc.rectangle(kFimColunas, yFimTabela, kDireitaTabela, limite);
}

} // namespace ImprimirPlanoObjetivos
