#pragma once

#include "common/grid/JanelaGrelha.h"
#include "extraworks/Propostas.h"

#include <QHash>
#include <QPixmap>

#include <vector>

class CommandB;
class QCheckBox;

// The register of the open budget's extra-works proposals: each row a proposal with its folder,
// article-lines and measurement-report marks. References and names are typed in place; the
// buttons add, copy and remove proposals; the mark columns open the folder, the proposal's
// article list and its measurement reports.
class frmTrabalhosAMais final : public JanelaGrelha
{
    Q_OBJECT

public:
    enum Coluna {
        ColId = 0, ColRef, ColNome, ColAdjudicado, ColArquivado, Col5,
        ColPasta, ColOrcamento, ColAutos, Col9, Col10, NumColunas
    };

    explicit frmTrabalhosAMais(QWidget *parent = nullptr);

    CommandB *Inserir = nullptr;
    CommandB *Remover = nullptr;
    CommandB *CopiarMC = nullptr;
    CommandB *Ok = nullptr;
    QCheckBox *Check1 = nullptr;

    Q_INVOKABLE void Actualizar();
    Q_INVOKABLE void Imprimir();
    Q_INVOKABLE void Procurar();
    Q_INVOKABLE void Copiar();
    Q_INVOKABLE void colar();
    Q_INVOKABLE void RedefinirPasta();

    void Form_Load();
    void Inserir_Click();
    void Remover_Click();
    void CopiarMC_Click();
    void Ok_Click();
    // A press on a mark cell of the current row: 6 folder, 7 article list, 8 measurement reports.
    void AbreMarca(int coluna);
    void AbrirPastaTrabalho(bool redefinir);
    void AbrirOrcamento();
    void AbrirAutos();

    // The listed proposal of a grid row; null for the header row or a row out of the list.
    const Propostas::Proposta *PropostaLinha(int linha) const;
    // The picture a mark cell shows (a null one for no mark); the same pixmap at every call.
    QPixmap ImagemMarca(Propostas::Marca marca) const;

protected:
    bool GravaCelula(int linha, int coluna, const QString &texto) override;
    void MSFG_MouseDown(int Button, int Shift, double x, double y) override;
    void MSFG_MouseMove(int Button, int Shift, double x, double y) override;
    QString ContextoMenu() const override;
    void ExecutaMenu(const QString &palavra) override;
    void Form_Resize() override;
    bool event(QEvent *evento) override;

private:
    void CarregaLista();
    void PreencheLinha(int linha, const Propostas::Proposta &p);
    // Over an empty list, what is missing and which command makes it.
    void MostraAvisoVazio();
    void PoeMarca(int linha, int coluna, Propostas::Marca marca);
    void MostraLinha(qint64 id);
    // Appends a proposal just written to the file as the last row, and makes its name current.
    void AcrescentaLinha(qint64 id);
    // The current row's proposal; null (and nothing is done) when the header row is current.
    const Propostas::Proposta *PropostaActual() const;
    // Tells the user why a write was refused; answers false.
    bool FalhaEscrita(const std::exception &e);
    bool Bloqueado() const;
    // The pointer lies on a mark of a proposal row, near enough its column's centre to press it.
    bool SobreMarca(double x) const;
    void ActivaComandos();

    std::vector<Propostas::Proposta> m_lista;
    bool m_carregada = false;
    QString m_textoCopiado;
    int m_linhaCopiada = 0;
    int m_colunaCopiada = 0;
    mutable QHash<qint64, QPixmap> m_marcas; // the mark pictures drawn so far, by mark and colour
};
