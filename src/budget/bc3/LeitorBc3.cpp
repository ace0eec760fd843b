#include "budget/bc3/LeitorBc3.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Linguagens2.h"
#include "platform/codepage/Windows1252.h"
#include "platform/codepage/WindowsCodePages.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Bc3 {

namespace {

// A check the file fails: its line, the concept it is about and the reason, translated.
struct ErroLeitura
{
    int linha = 0;
    QString conceito;
    QString porque;
};

[[noreturn]] void falha(int linha, const QString &conceito, const QString &porque)
{
    throw ErroLeitura{linha, conceito, porque};
}

QString mensagemErro(const ErroLeitura &e)
{
    if (e.conceito.isEmpty())
        return Linguagens2::Traduz(13401).arg(e.linha).arg(e.porque);
    return Linguagens2::Traduz(13400).arg(e.linha).arg(e.conceito, e.porque);
}

// Every check a file fails, said in one report: the first ones each on a line of its own, the
// rest counted, so that a file with many faults is mended in one round.
struct ErrosLeitura
{
    std::vector<ErroLeitura> erros;
    int total = 0;
};
constexpr int kErrosDitos = 20;

QString mensagemErros(const ErrosLeitura &e)
{
    QStringList linhas;
    for (const ErroLeitura &x : e.erros)
        linhas << mensagemErro(x);
    if (e.total > int(e.erros.size()))
        linhas << Linguagens2::Traduz(16601).arg(e.total - int(e.erros.size()));
    return linhas.join(QLatin1Char('\n'));
}

// The 2020 layout's type letters as the type numbers of earlier files; -1 for a letter it does
// not define.
int tipoDeLetras(const QString &letras)
{
    if (letras == QLatin1String("H"))
        return MaoDeObra;
    if (letras == QLatin1String("Q") || letras == QLatin1String("%"))
        return Maquinaria;
    if (letras.startsWith(QLatin1Char('M')))
        return Materiais;
    if (letras.startsWith(QLatin1Char('R')))
        return 4;
    if (letras.startsWith(QLatin1Char('E')) || letras == QLatin1String("OB") || letras == QLatin1String("PA")
        || letras == QLatin1String("PU"))
        return SemClassificacao;
    return -1;
}

// The record types the layout defines that this reader does not keep; any other letter is
// unknown to the layout.
const QStringList &tiposConhecidosNaoGuardados()
{
    static const QStringList tipos = {QStringLiteral("W"), QStringLiteral("G"), QStringLiteral("E"), QStringLiteral("L"),
                                      QStringLiteral("Q"), QStringLiteral("J"), QStringLiteral("X"), QStringLiteral("R"),
                                      QStringLiteral("B"), QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("P"),
                                      QStringLiteral("O"), QStringLiteral("I")};
    return tipos;
}

// The text encoding ~V declares, read from the raw bytes: the record and its field are ASCII in
// every encoding the layout allows. Empty when the file has no ~V.
QByteArray codificacaoDeclarada(const QByteArray &bytes)
{
    qsizetype inicio = bytes.indexOf("~V|");
    if (inicio < 0)
        return {};
    const qsizetype fim = bytes.indexOf('~', inicio + 1);
    const QList<QByteArray> campos = bytes.mid(inicio, fim < 0 ? -1 : fim - inicio).split('|');
    return campos.size() > 5 ? campos[5].trimmed().toUpper() : QByteArray();
}

// The line of the first byte that does not continue a valid UTF-8 sequence; nothing when every
// sequence is valid.
std::optional<int> linhaUtf8Invalido(const QByteArray &bytes)
{
    int linha = 1;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const uchar c = uchar(bytes[i]);
        int seguintes = 0;
        char32_t u = 0, minimo = 0;
        if (c < 0x80) {
            if (c == '\n')
                ++linha;
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            seguintes = 1;
            u = c & 0x1F;
            minimo = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            seguintes = 2;
            u = c & 0x0F;
            minimo = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            seguintes = 3;
            u = c & 0x07;
            minimo = 0x10000;
        } else
            return linha;
        for (int k = 1; k <= seguintes; ++k) {
            if (i + k >= n || (uchar(bytes[i + k]) & 0xC0) != 0x80)
                return linha;
            u = (u << 6) | (uchar(bytes[i + k]) & 0x3F);
        }
        if (u < minimo || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
            return linha;
        i += seguintes + 1;
    }
    return std::nullopt;
}

QString decodifica(const QByteArray &bytes, const QByteArray &codificacao)
{
    if (codificacao == "ANSI" || codificacao == "1252")
        return codepage::fromWindows1252(bytes);
    // A file that declares no character set is in code page 850, the layout's default.
    if (codificacao.isEmpty() || codificacao == "850" || codificacao == "437") {
        const auto tabela = codepage::unicodeTable(codificacao.isEmpty() ? 850 : codificacao.toInt());
        QString texto;
        texto.reserve(bytes.size());
        for (const char c : bytes) {
            const int u = tabela[uchar(c)];
            texto.append(u < 0 ? QChar(uchar(c)) : QChar(char16_t(u)));
        }
        return texto;
    }
    if (codificacao == "UTF-8" || codificacao == "UTF8") {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texto = utf8(bytes);
        if (utf8.hasError())
            falha(linhaUtf8Invalido(bytes).value_or(1), {}, Linguagens2::Traduz(13412));
        return texto;
    }
    falha(1, {}, Linguagens2::Traduz(13411).arg(QString::fromLatin1(codificacao)));
}

// The letters and signs of the languages the files are written in (accented vowels, ç and ñ,
// the ordinal marks, the opening marks, the euro sign, the middle dot) that a code page gives to a
// byte past ASCII: what a byte should read as when the page is the one the file was written in.
bool letraDosTextos(int u)
{
    static const QString letras = QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçñÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇÑªº¿¡€·");
    return u > 0 && letras.contains(QChar(char16_t(u)));
}

// A single-byte code page the ~V record declares (none: 850, the layout's default) that the file's
// texts do not use, said naming the line and a word as it reads: the texts look written in UTF-8,
// or in the other of 850 and ANSI (Windows-1252), as their letters past ASCII read as the letters
// of the files' languages there and as other signs here. Empty when they read well.
QString codificacaoTrocada(const QByteArray &bytes, const QByteArray &declarada, const QString &texto)
{
    const int pagina = declarada == "ANSI" || declarada == "1252" ? 1252 : declarada == "437" ? 437 : 850;
    if (!declarada.isEmpty() && pagina == 850 && declarada != "850")
        return {};
    const int outra = pagina == 1252 ? 850 : 1252;
    const auto lida = codepage::unicodeTable(pagina), alternativa = codepage::unicodeTable(outra);
    qsizetype primeira = -1, primeiraAlta = -1; // the first byte read otherwise there, the first past ASCII
    qint64 soLida = 0, soOutra = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        if (b < 0x80)
            continue;
        if (primeiraAlta < 0)
            primeiraAlta = i;
        const bool aqui = letraDosTextos(lida[b]), ali = letraDosTextos(alternativa[b]);
        soLida += aqui && !ali;
        if (ali && !aqui) {
            ++soOutra;
            if (primeira < 0)
                primeira = i;
        }
    }
    QString escrita;
    // Every byte past ASCII stands in a UTF-8 sequence, and some do.
    if (primeiraAlta >= 0 && !linhaUtf8Invalido(bytes)) {
        escrita = QStringLiteral("UTF-8");
        primeira = primeiraAlta;
    } else if (soOutra > soLida) {
        escrita = outra == 1252 ? QStringLiteral("ANSI (Windows-1252)") : QStringLiteral("850");
    } else {
        return {};
    }
    // The word it stands in, as the declared page reads it (a byte a character there).
    qsizetype inicio = primeira, fim = primeira + 1;
    while (inicio > 0 && !texto[inicio - 1].isSpace() && !QStringView(u"|\\~").contains(texto[inicio - 1]) && primeira - inicio < 30)
        --inicio;
    while (fim < texto.size() && !texto[fim].isSpace() && !QStringView(u"|\\~").contains(texto[fim]) && fim - primeira < 30)
        ++fim;
    const int linha = 1 + int(QStringView(texto).left(primeira).count(QLatin1Char('\n')));
    const QString porque = declarada.isEmpty()
                               ? Linguagens2::Traduz(18609).arg(escrita, texto.mid(inicio, fim - inicio))
                               : Linguagens2::Traduz(18608).arg(QString::fromLatin1(declarada), escrita, texto.mid(inicio, fim - inicio));
    return Linguagens2::Traduz(13401).arg(linha).arg(porque);
}

// The user stopped the reading.
struct LeituraCancelada
{
};

class Leitor
{
public:
    Leitor(Ficheiro &f, const Progresso &progresso) : m_f(f), m_progresso(progresso) {}

    void le(const QString &texto)
    {
        if (texto.trimmed().isEmpty())
            falha(1, {}, Linguagens2::Traduz(16602));
        qsizetype pos = texto.indexOf(QLatin1Char('~'));
        const QStringView antes = QStringView(texto).left(pos < 0 ? texto.size() : pos);
        if (!antes.trimmed().isEmpty())
            erro({1, {}, Linguagens2::Traduz(13402)});
        m_linha = 1 + int(antes.count(QLatin1Char('\n')));
        while (pos >= 0) {
            const qsizetype proximo = texto.indexOf(QLatin1Char('~'), pos + 1);
            const QStringView registo = QStringView(texto).mid(pos, proximo < 0 ? -1 : proximo - pos);
            // A record that fails a check is said and the reading goes on, so that the report
            // names every fault of the file.
            try {
                registoLido(registo, proximo < 0);
            } catch (const ErroLeitura &e) {
                erro(e);
            }
            m_linha += int(registo.count(QLatin1Char('\n')));
            pos = proximo;
            if (m_progresso && ++m_registos % kRegistosPorAviso == 0 && !m_progresso(pos, texto.size()))
                throw LeituraCancelada{};
        }
        if (m_progresso && !m_progresso(texto.size(), texto.size()))
            throw LeituraCancelada{};
        // The checks of the whole go on over a file with faulty records, so that one report
        // names them all: a record that failed keeps only what it had read.
        verifica();
        if (m_erros.total)
            throw m_erros;
    }

private:
    Ficheiro &m_f;
    const Progresso &m_progresso;
    static constexpr int kRegistosPorAviso = 4096;
    qint64 m_registos = 0;
    int m_linha = 1;
    const QChar *m_registo = nullptr; // where the record being read begins
    ErrosLeitura m_erros;

    // The faults are said in the order of their lines, whichever check found them: the first
    // lines' kept, the others counted.
    void erro(const ErroLeitura &e)
    {
        ++m_erros.total;
        std::vector<ErroLeitura> &v = m_erros.erros;
        if (int(v.size()) == kErrosDitos && v.back().linha <= e.linha)
            return;
        v.insert(std::upper_bound(v.begin(), v.end(), e.linha, [](int linha, const ErroLeitura &x) { return linha < x.linha; }), e);
        if (int(v.size()) > kErrosDitos)
            v.pop_back();
    }
    QHash<QString, int> m_linhaDecomposicao; // parent code -> line of its first ~D or ~Y
    QHash<QString, int> m_mencao;            // code -> line that first names it
    QHash<QPair<QString, QString>, int> m_medicaoDe; // (parent, child) -> its measurement

    double numero(QStringView campo, const QString &conceito, double vazio) const
    {
        const QStringView t = campo.trimmed();
        if (t.isEmpty())
            return vazio;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            falha(m_linha, conceito, Linguagens2::Traduz(13407).arg(t.toString()));
        // A price, a yield or a measurement past this makes an amount no list can show or total.
        if (!FuncoesPublicas::MontanteAceite(v))
            falha(m_linha, conceito,
                  Linguagens2::Traduz(17301).arg(t.toString(), FuncoesPublicas::FormataNumero(FuncoesPublicas::MontanteMaximo, 0)));
        return v;
    }
    // A number of a table (a concept's or a measurement line's type), a whole number from 0 to ultimo: its
    // own range said however far outside it the number lies, never the bound of amounts.
    int numeroTabela(QStringView campo, const QString &conceito, int ultimo) const
    {
        const QStringView t = campo.trimmed();
        if (t.isEmpty())
            return 0;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok)
            falha(m_linha, conceito, Linguagens2::Traduz(13407).arg(t.toString()));
        if (!(v >= 0 && v <= double(ultimo)) || v != std::floor(v))
            falha(m_linha, conceito, Linguagens2::Traduz(16604).arg(t.toString()).arg(ultimo));
        return int(v);
    }
    std::optional<double> numeroOuNada(QStringView campo, const QString &conceito) const
    {
        if (campo.trimmed().isEmpty())
            return std::nullopt;
        return numero(campo, conceito, 0);
    }

    void registoLido(QStringView registo, bool ultimo)
    {
        m_registo = registo.data();
        qsizetype fecho = registo.lastIndexOf(QLatin1Char('|'));
        const qsizetype primeiro = registo.indexOf(QLatin1Char('|'));
        const QString tipo = registo.mid(1, primeiro < 0 ? 0 : primeiro - 1).trimmed().toString().toUpper();
        // A record is its type and its fields, each closed by '|', and nothing but the line's end
        // after the last: a file cut in the middle ends in one that is not. Some writers leave a
        // long text's field open up to the next record: it is read to there, and said.
        if (fecho < 0 || fecho == primeiro || !registo.mid(fecho + 1).trimmed().isEmpty()) {
            if (ultimo || primeiro < 0 || tipo != QLatin1String("T") || registo.indexOf(QLatin1Char('|'), primeiro + 1) < 0)
                falha(m_linha, {}, Linguagens2::Traduz(13403));
            ignora(Linguagens2::Traduz(16617));
            fecho = registo.size();
            while (fecho > 0 && registo[fecho - 1].isSpace())
                --fecho;
        }
        QList<QStringView> campos = registo.mid(primeiro + 1, fecho - primeiro - 1).split(QLatin1Char('|'));
        if (tipo == QLatin1String("V"))
            versao(campos);
        else if (tipo == QLatin1String("K"))
            decimais(campos);
        else if (tipo == QLatin1String("C"))
            conceito(campos);
        else if (tipo == QLatin1String("D") || tipo == QLatin1String("Y"))
            decomposicao(campos, tipo == QLatin1String("Y"));
        else if (tipo == QLatin1String("T"))
            texto(campos);
        else if (tipo == QLatin1String("M") || tipo == QLatin1String("N"))
            medicao(campos, tipo == QLatin1String("N"));
        else if (tiposConhecidosNaoGuardados().contains(tipo))
            ++m_f.naoGuardados[tipo];
        else {
            // A type is a letter or two: anything longer is named by its start.
            const QString nome = tipo.size() > 8 ? tipo.left(8) + QStringLiteral("…") : tipo;
            ++m_f.naoGuardados[nome];
            ignora(Linguagens2::Traduz(13422).arg(nome));
        }
    }

    static QStringView campo(const QList<QStringView> &campos, int i)
    {
        return i < campos.size() ? campos[i] : QStringView();
    }
    static QStringView subcampo(QStringView campo, int i)
    {
        const QList<QStringView> s = campo.split(QLatin1Char('\\'));
        return i < s.size() ? s[i] : QStringView();
    }
    // Subfields and codes of a record lose the line breaks that wrap them in the file.
    static QString limpo(QStringView t)
    {
        QString s = t.toString();
        s.remove(QLatin1Char('\r'));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return s.trimmed();
    }
    static QString codigoLimpo(QStringView t) { return CodigoSemMarcas(limpo(t)); }

    // A record skipped, said with its line; past the first hundred only counted, so that a file
    // of junk records gives a list one can read.
    void ignora(const QString &porque)
    {
        if (m_f.ignorados.size() < kIgnoradosDitos)
            m_f.ignorados << Linguagens2::Traduz(13401).arg(m_linha).arg(porque);
        else
            ++m_maisIgnorados;
    }
    static constexpr int kIgnoradosDitos = 100;
    int m_maisIgnorados = 0;

    void versao(const QList<QStringView> &campos)
    {
        m_f.formato = limpo(subcampo(campo(campos, 1), 0));
        m_f.programa = limpo(campo(campos, 2));
        m_f.codificacao = limpo(campo(campos, 4)).toUpper();
    }

    void decimais(const QList<QStringView> &campos)
    {
        // The decimals of a breakdown line's amount (DC) and of a work item's price (DUO): the
        // 2007 field's where it gives them, else the 2002 field's one figure for both.
        const auto casas = [](QStringView t) -> std::optional<int> {
            bool ok = false;
            const int d = t.trimmed().toInt(&ok);
            return ok && d >= 0 && d <= DecimaisMaximos ? std::optional<int>(d) : std::nullopt;
        };
        const std::optional<int> antigo = casas(subcampo(campo(campos, 0), 6));
        const std::optional<int> linha = casas(subcampo(campo(campos, 2), 1)), obra = casas(subcampo(campo(campos, 2), 6));
        if (const std::optional<int> d = linha ? linha : antigo)
            m_f.decimaisLinha = *d;
        if (const std::optional<int> d = obra ? obra : linha ? linha : antigo)
            m_f.decimaisPreco = *d;
        // The percentages on the works: overheads, general expenses, profit, discount, tax.
        std::optional<double> *percentagens[] = {&m_f.custosIndirectos, &m_f.despesasGerais, &m_f.beneficio, &m_f.baixa,
                                                 &m_f.iva};
        for (int i = 0; i < 5; ++i) {
            const QStringView p = subcampo(campo(campos, 1), i).trimmed();
            bool lido = false;
            const double v = p.toDouble(&lido);
            if (lido && std::isfinite(v) && v != 0)
                *percentagens[i] = v;
        }
        for (const QStringView c : {campo(campos, 0), campo(campos, 2)})
            for (const QStringView s : c.split(QLatin1Char('\\'))) {
                const QString t = limpo(s);
                if (!t.isEmpty() && t.front().isLetter())
                    m_f.moeda = t.toUpper();
            }
    }

    Conceito *existente(const QString &codigo)
    {
        const auto it = m_f.porCodigo.constFind(codigo);
        return it == m_f.porCodigo.constEnd() ? nullptr : &m_f.conceitos[std::size_t(*it)];
    }
    // A concept a record names before its ~C: made here and given its fields when ~C comes.
    Conceito &porCodigo(const QString &codigo)
    {
        if (Conceito *c = existente(codigo))
            return *c;
        Conceito c;
        c.codigo = codigo;
        m_f.porCodigo.insert(codigo, int(m_f.conceitos.size()));
        m_f.conceitos.push_back(std::move(c));
        return m_f.conceitos.back();
    }

    Conceito &menciona(const QString &codigo)
    {
        m_mencao.insert(codigo, m_mencao.value(codigo, m_linha));
        return porCodigo(codigo);
    }

    void conceito(const QList<QStringView> &campos)
    {
        const QString escrito = limpo(subcampo(campo(campos, 0), 0));
        const QString codigo = CodigoSemMarcas(escrito);
        if (codigo.isEmpty())
            falha(m_linha, escrito, Linguagens2::Traduz(13410));
        Conceito &c = porCodigo(codigo);
        if (c.linha != 0)
            falha(m_linha, codigo, Linguagens2::Traduz(13404).arg(c.linha));
        c.linha = m_linha;
        c.raiz = escrito.endsWith(QLatin1String("##"));
        c.capitulo = !c.raiz && escrito.endsWith(QLatin1Char('#'));
        c.unidade = limpo(campo(campos, 1));
        c.resumo = limpo(campo(campos, 2));
        const QStringView preco = subcampo(campo(campos, 3), 0);
        c.temPreco = !preco.trimmed().isEmpty();
        c.preco = numero(preco, codigo, 0);
        c.data = limpo(subcampo(campo(campos, 4), 0));
        tipo(c, limpo(campo(campos, 5)));
        if (c.raiz) {
            if (m_f.raiz >= 0)
                falha(m_linha, codigo, Linguagens2::Traduz(13413).arg(m_f.conceitos[std::size_t(m_f.raiz)].codigo));
            m_f.raiz = m_f.porCodigo.value(codigo);
        }
    }

    // A type number outside the layout's table is refused (it would stand for no kind of cost); a
    // 2020 letter the table does not define is read as unclassified and said.
    void tipo(Conceito &c, const QString &escrito)
    {
        if (escrito.isEmpty())
            return;
        if (escrito.front().isLetter() || escrito.front() == QLatin1Char('%')) {
            const QString letras = escrito.toUpper();
            c.tipoPercentagem = letras == QLatin1String("%");
            const int t = tipoDeLetras(letras);
            if (t < 0)
                ignora(Linguagens2::Traduz(16603).arg(c.codigo, escrito));
            c.tipo = std::max(t, 0);
            return;
        }
        c.tipo = numeroTabela(escrito, c.codigo, TipoMaximo);
    }

    void decomposicao(const QList<QStringView> &campos, bool acrescenta)
    {
        const QString pai = codigoLimpo(subcampo(campo(campos, 0), 0));
        if (pai.isEmpty())
            falha(m_linha, {}, Linguagens2::Traduz(13410));
        const auto antes = m_linhaDecomposicao.constFind(pai);
        if (!acrescenta && antes != m_linhaDecomposicao.constEnd())
            falha(m_linha, pai, Linguagens2::Traduz(13404).arg(*antes));
        if (antes == m_linhaDecomposicao.constEnd())
            m_linhaDecomposicao.insert(pai, m_linha);
        std::vector<LinhaDecomposicao> linhas;
        const QList<QStringView> s = campo(campos, 1).split(QLatin1Char('\\'));
        for (qsizetype i = 0; i < s.size(); i += 3) {
            LinhaDecomposicao l;
            l.codigo = codigoLimpo(s[i]);
            if (l.codigo.isEmpty())
                continue;
            l.factor = numero(i + 1 < s.size() ? s[i + 1] : QStringView(), pai, 1);
            l.rendimento = numero(i + 2 < s.size() ? s[i + 2] : QStringView(), pai, 1);
            linhas.push_back(l);
            // Each child is made known here, so that the check of undefined codes finds it.
            menciona(l.codigo);
        }
        Conceito &c = menciona(pai);
        c.temDecomposicao = true;
        c.decomposicao.insert(c.decomposicao.end(), linhas.begin(), linhas.end());
    }

    void texto(const QList<QStringView> &campos)
    {
        const QString codigo = codigoLimpo(campo(campos, 0));
        if (codigo.isEmpty())
            falha(m_linha, {}, Linguagens2::Traduz(13410));
        QString t = campo(campos, 1).toString();
        t.remove(QLatin1Char('\r'));
        t = t.trimmed();
        if (t.size() > TextoMaximo) {
            ignora(Linguagens2::Traduz(16605).arg(codigo).arg(t.size() / 1024).arg(TextoMaximo / 1024));
            t.truncate(TextoMaximo);
        }
        menciona(codigo).texto = t;
    }

    // A ~N adds its lines and its total to the measurement of the same pair, when there is one.
    void medicao(const QList<QStringView> &campos, bool acrescenta)
    {
        Medicao m;
        m.linha = m_linha;
        const QList<QStringView> codigos = campo(campos, 0).split(QLatin1Char('\\'));
        if (codigos.size() >= 2) {
            m.pai = codigoLimpo(codigos[0]);
            m.filho = codigoLimpo(codigos[1]);
        } else {
            m.filho = codigoLimpo(codigos.value(0));
        }
        if (m.filho.isEmpty())
            falha(m_linha, m.pai, Linguagens2::Traduz(13410));
        m.total = numeroOuNada(campo(campos, 2), m.filho);
        const QList<QStringView> s = campo(campos, 3).split(QLatin1Char('\\'));
        // Each line's own line of the file, counted on from the last one's.
        const QChar *contado = m_registo;
        int linha = m_linha;
        for (qsizetype i = 0; i + 5 < s.size(); i += 6) {
            LinhaMedicao l;
            const QStringView tipo = s[i];
            const qsizetype inicio = std::find_if(tipo.begin(), tipo.end(), [](QChar c) { return !c.isSpace(); }) - tipo.begin();
            linha += int(QStringView(contado, tipo.data() + inicio).count(QLatin1Char('\n')));
            contado = tipo.data() + inicio;
            l.linha = linha;
            // A line type outside the layout's (0 to 3) stands for no kind of line.
            l.tipo = numeroTabela(s[i], m.filho, 3);
            l.comentario = limpo(s[i + 1]);
            l.unidades = numeroOuNada(s[i + 2], m.filho);
            l.comprimento = numeroOuNada(s[i + 3], m.filho);
            l.largura = numeroOuNada(s[i + 4], m.filho);
            l.altura = numeroOuNada(s[i + 5], m.filho);
            m.linhas.push_back(std::move(l));
        }
        const QPair<QString, QString> par{m.pai, m.filho};
        const auto antes = m_medicaoDe.constFind(par);
        if (acrescenta && antes != m_medicaoDe.constEnd()) {
            Medicao &existente = m_f.medicoes[std::size_t(*antes)];
            for (LinhaMedicao &l : m.linhas)
                existente.linhas.push_back(std::move(l));
            if (m.total)
                existente.total = existente.total.value_or(0) + *m.total;
            return;
        }
        if (antes == m_medicaoDe.constEnd())
            m_medicaoDe.insert(par, int(m_f.medicoes.size()));
        m_f.medicoes.push_back(std::move(m));
    }

    void verifica()
    {
        // Every code a breakdown names is defined by a ~C: each one missing said at the first
        // breakdown that names it, else at the record that names it.
        QSet<QString> ditos;
        for (const Conceito &pai : m_f.conceitos)
            for (const LinhaDecomposicao &l : pai.decomposicao) {
                const Conceito *c = m_f.procura(l.codigo);
                if (c && c->linha == 0 && !ditos.contains(l.codigo)) {
                    ditos.insert(l.codigo);
                    erro({m_linhaDecomposicao.value(pai.codigo), pai.codigo, Linguagens2::Traduz(13405).arg(l.codigo)});
                }
            }
        for (const Conceito &c : m_f.conceitos)
            if (c.linha == 0 && !ditos.contains(c.codigo))
                erro({m_mencao.value(c.codigo, 1), c.codigo, Linguagens2::Traduz(13409)});
        verificaCiclos();
        // A measurement of a concept the file never defines is skipped and said.
        std::vector<Medicao> medicoes;
        medicoes.reserve(m_f.medicoes.size());
        for (Medicao &m : m_f.medicoes) {
            const QString falta = !m_f.procura(m.filho) ? m.filho : (!m.pai.isEmpty() && !m_f.procura(m.pai) ? m.pai : QString());
            if (falta.isEmpty())
                medicoes.push_back(std::move(m));
            else {
                m_linha = m.linha;
                ignora(Linguagens2::Traduz(13423).arg(falta));
            }
        }
        m_f.medicoes = std::move(medicoes);
        if (m_maisIgnorados)
            m_f.ignorados << Linguagens2::Traduz(13425).arg(m_maisIgnorados);
    }

    // Depth-first over the breakdowns with a stack of its own, so that a chain of any length is
    // followed without deep recursion. Each line that leads back is said and not followed, so
    // that every loop of the file is named.
    void verificaCiclos()
    {
        const std::size_t n = m_f.conceitos.size();
        std::vector<char> estado(n, 0); // 0 not seen, 1 on the path, 2 done
        std::vector<std::pair<int, std::size_t>> pilha;
        for (std::size_t inicio = 0; inicio < n; ++inicio) {
            if (estado[inicio])
                continue;
            pilha.push_back({int(inicio), 0});
            estado[inicio] = 1;
            while (!pilha.empty()) {
                auto &[i, proxima] = pilha.back();
                const Conceito &c = m_f.conceitos[std::size_t(i)];
                if (proxima < c.decomposicao.size()) {
                    const int filho = m_f.porCodigo.value(c.decomposicao[proxima++].codigo);
                    if (estado[std::size_t(filho)] == 1)
                        erro({m_linhaDecomposicao.value(c.codigo), c.codigo,
                              Linguagens2::Traduz(13406).arg(m_f.conceitos[std::size_t(filho)].codigo)});
                    else if (estado[std::size_t(filho)] == 0) {
                        estado[std::size_t(filho)] = 1;
                        pilha.push_back({filho, 0});
                    }
                } else {
                    estado[std::size_t(i)] = 2;
                    pilha.pop_back();
                }
            }
        }
    }
};

} // namespace

QString CodigoSemMarcas(const QString &codigo)
{
    QString c = codigo.trimmed();
    while (c.endsWith(QLatin1Char('#')))
        c.chop(1);
    return c;
}

namespace {

// The bytes go once decoded, so that a large file is not held twice while it is read.
Leitura leTexto(QByteArray bytes, const Progresso &progresso)
{
    Leitura r;
    try {
        const QByteArray declarada = codificacaoDeclarada(bytes);
        const QString texto = decodifica(bytes, declarada);
        const QString trocada = codificacaoTrocada(bytes, declarada, texto);
        bytes = QByteArray();
        Ficheiro f;
        Leitor(f, progresso).le(texto);
        if (!trocada.isEmpty())
            f.avisos << trocada;
        r.ficheiro = std::move(f);
    } catch (const ErroLeitura &e) {
        r.erro = mensagemErro(e);
    } catch (const ErrosLeitura &e) {
        r.erro = mensagemErros(e);
    } catch (const LeituraCancelada &) {
        r.erro = Linguagens2::Traduz(18604);
        r.cancelada = true;
    }
    return r;
}

} // namespace

Leitura Le(const QByteArray &bytes, const Progresso &progresso)
{
    return leTexto(bytes, progresso);
}

Leitura LeFicheiro(const QString &caminho, const Progresso &progresso)
{
    Leitura r;
    const QFileInfo info(caminho);
    if (info.size() > TamanhoMaximo) {
        r.erro = Linguagens2::Traduz(13408).arg(info.size() / (1024 * 1024)).arg(TamanhoMaximo / (1024 * 1024));
        return r;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        r.erro = Linguagens2::Traduz(13414).arg(f.errorString());
        return r;
    }
    // Read no more than the bound, whatever the file grew to since it was measured.
    QByteArray bytes = f.read(TamanhoMaximo + 1);
    if (bytes.size() > TamanhoMaximo) {
        r.erro = Linguagens2::Traduz(13408).arg(bytes.size() / (1024 * 1024)).arg(TamanhoMaximo / (1024 * 1024));
        return r;
    }
    f.close();
    return leTexto(std::move(bytes), progresso);
}

} // namespace Bc3
