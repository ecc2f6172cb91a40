<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>History</name>
    <message>
        <source>Selecione somente 2 Registros para fazer o Compare</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TRichTextEditor</name>
    <message>
        <source>Este documento está gravado num formato que o programa não lê. Ele é mostrado como está, somente para leitura, e não será alterado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negrito</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Itálico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sublinhado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esquerda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alinhar à Esquerda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centralizar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alinhar à Direita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Justificar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation type="unfinished">Table</translation>
    </message>
    <message>
        <source>Inserir Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linhas:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colunas:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxCodeFunction</name>
    <message>
        <source>Testar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testar Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: No function declared.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadDocPadrao</name>
    <message>
        <source>Cadastro de Documento Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cód. Requisito/Quest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titulo Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requisito/Questionário Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cód. Doc. Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCodeDebug</name>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug(F8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Into(F7)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run to Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run(F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Set/Clear Breakpoint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Step Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step &amp;Into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step O&amp;ut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Watches</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Stack</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCodeImplement</name>
    <message>
        <source>Code Implement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alterado por (Estação/IP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data/Hora Histórico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compilar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compila e Salva o Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar</source>
        <translation type="unfinished">Execute</translation>
    </message>
    <message>
        <source>Realiza uma prévia dos Dados vindo de sua instrução SQL informada na Aba [2 - SQL/Tabela Origem].</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation type="unfinished">Active?</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation type="unfinished">First:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation type="unfinished">Records</translation>
    </message>
    <message>
        <source>Copiar Code Implement para Clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gravar Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Criar Função</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alterar Função</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excluir Função</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione a Função e Pressione F1 para Help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção houve modificações em seu Código. Deseja realmente sair?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Owner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Public</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Private</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção a exclusão da Função poderá gerar erros em seu code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Função</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocPadrao</name>
    <message>
        <source>Consulta Documento Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Close</translation>
    </message>
    <message>
        <source>Cód. Doc. Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocumentacao</name>
    <message>
        <source>Consulta Documentação -&gt; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Novo Doc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lança um novo Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Editar Doc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edita um documento existente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excluir Doc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclui um Documento Existente.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation type="unfinished">&amp;Refresh</translation>
    </message>
    <message>
        <source>Atualizar Lista de documentos lançados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Close</translation>
    </message>
    <message>
        <source>  Doc. Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentação Padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há registros de documentos lançados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Conversão Selecionada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data/Hora Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Novo Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Documento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há Documento para ser Editado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há Documento para ser Excluido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Documento Selecionado?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento Excluido com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQL</name>
    <message>
        <source>Criar Tabela de SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Criar Configuração Tabela de SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excluir Configuração Tabela de SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Con&amp;figurar Campos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xcluir Configuração Campos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criar ETL Tabela?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recriar Tabela?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation type="unfinished">First:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Criar Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished">&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Salvar e Sair</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criar Tabela de SQL - Tabela </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o Nome da Tabela.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome Tabela:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Já existe uma tabela com o nome informado. Verifique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Excluída</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente excluir as configurações das tabelas selecionadas?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione uma tabela para configurar os Campos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o SQL para a Tabela selecionada antes de configurar os campos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione uma tabela para excluir as configurações dos Campos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja realmente apagar as configurações realizadas?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurações marcadas para serem excluídas com sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Configurações: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurações Salvas com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione as Tabelas a serem Criadas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja criar as tabelas selecionadas?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQLFields</name>
    <message>
        <source>Configuração Campos Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atributo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar &amp;Todas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar &amp;Nenhum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Close</translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation type="unfinished">Reset Settings</translation>
    </message>
    <message>
        <source>Deseja resetar as configurações de acordo com a última atualização?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDiagrama</name>
    <message>
        <source>Fluxo Conversão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muda o modo de editor modo de edição.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deslocar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Muda o modo de editor modo para se deslocar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione Todos | Marcas todos os objetos de gráfico, conforme selecionado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aumenta o zoom em 10%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diminui o zoom em 10%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Grid | grade Alterna on / off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impremir Diagrama</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation type="unfinished">Close</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDicionarioDados</name>
    <message>
        <source>Atenção esta rotina irá pesquisar no dicionário de dados os campos sem comentários informados e irá retornar o último comentário informado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dicionário de Dados Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentários Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentários Campos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentário Tabela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Campo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Campo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reaproveitar Comentários</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Atenção houve alterações nos comentários dos campos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Salvar Alterações?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aguarde Consultando Dados...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comentários Importados com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não à comentários para os campos listados abaixo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmEditorDocumentos</name>
    <message>
        <source>Editando Documento:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carregar Documento Padrão.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar Documento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Salvar as Modificações Efetuadas no Documento?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento Salvo Com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção ao Carregar Documento Padrão o Documento Abaixo será perdido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmTesteIntegracao</name>
    <message>
        <source>Teste Integração [</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Criar Novo Teste de Integração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remover Teste de Integração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Nome do Teste de Integração]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation type="unfinished">Active</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar Script</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar Gatilho (F9)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Nome Teste Integração</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation type="unfinished">Table</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posição</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mensagem Retorno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validação:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Métodos Públicos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Métodos Privados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Teste de Integração.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teste Integração:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não pode conter espaços.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não é Permitido Acentuação ou Caracter Especial.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
