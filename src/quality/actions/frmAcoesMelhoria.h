#pragma once

#include "quality/actions/RegistoAcoes.h"

// "Ações de Melhoria": the non-conformities of carvelo.acoesmelhoria, newest first, coloured by
// progress. Users with the right "Acoes" add and open them; deleting also asks "Eliminaracoes".
// Every load records the number of records for the start-up's new-record mark.
class frmAcoesMelhoria final : public RegistoAcoes
{
    Q_OBJECT

public:
    explicit frmAcoesMelhoria(QWidget *parent = nullptr);

protected:
    DadosAcoes::Plano Plano() const override { return DadosAcoes::Plano::Todas; }
    QStringList Bandas() const override;
    QStringList Titulos() const override;
    void PreencheLinha(int r, const ModeloRegistoAcoes::Linha &l) override;
    void FormataCabecalho() override;
    std::vector<double> Larguras() const override;
    std::pair<QString, QString> ChavesTamanho() const override { return {QStringLiteral("AcoesHM"), QStringLiteral("AcoesWM")}; }
    QString Editor() const override { return QStringLiteral("frmAcoesMelhoria2"); }
    bool PodeAbrir() const override;
    void Inicia() override;
    void Carregado(int lidas) override;
};
