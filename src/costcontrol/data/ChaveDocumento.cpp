#include "costcontrol/data/ChaveDocumento.h"

size_t qHash(const ChaveDocumento &c, size_t semente)
{
    return qHashMulti(semente, c.numero, c.parte, c.tipo, c.ano);
}

int AnoDocumento(const QDate &dia)
{
    return dia.isValid() ? dia.year() : 0;
}

int TiposDocumento::numero(const QString &tipo)
{
    if (m_ultimoNumero >= 0 && tipo == m_ultimo)
        return m_ultimoNumero;
    auto it = m_lidos.find(tipo);
    if (it == m_lidos.end()) {
        QString dobrado = m_caso == Qt::CaseInsensitive ? tipo.toCaseFolded() : tipo;
        if (m_caso == Qt::CaseSensitive) {
            qsizetype fim = dobrado.size();
            while (fim > 0 && dobrado.at(fim - 1).isSpace())
                --fim;
            dobrado.truncate(fim);
        }
        auto d = m_dobrados.find(dobrado);
        if (d == m_dobrados.end())
            d = m_dobrados.emplace(dobrado, int(m_dobrados.size())).first;
        it = m_lidos.emplace(tipo, d->second).first;
    }
    m_ultimo = tipo;
    m_ultimoNumero = it->second;
    return m_ultimoNumero;
}

bool DocumentoEmVigor(const db::Value &anulada)
{
    return anulada.isNull() || !anulada.toBool();
}

QString DocumentoEmVigorSql(const QString &alias)
{
    const QString campo = alias.isEmpty() ? QStringLiteral("anulada") : alias + QStringLiteral(".anulada");
    return QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(campo);
}
