USE [Vendas]
GO
/****** Object:  Table [dbo].[Clientes Ação] ******/
SET ANSI_NULLS ON
GO
CREATE TABLE [dbo].[Clientes Ação](
	[id] [int] NOT NULL,
	[nome] [nvarchar](100) NOT NULL,
 CONSTRAINT [PK_Clientes] PRIMARY KEY CLUSTERED ([id] ASC)
) ON [PRIMARY]
GO
CREATE PROCEDURE [dbo].[registra] @id int AS
BEGIN
	SET NOCOUNT ON;
	INSERT INTO [dbo].[log] VALUES (@id, N'novo; GO');
END
GO
INSERT [dbo].[Clientes Ação] ([id], [nome]) VALUES (1, N'O''Brien;
GO
segue o texto')
GO 2
DECLARE @x int; SET @x = 1; SELECT @x AS [go]
  go
/* um comentário
GO
*/
PRINT 'fim'
GO -- fim
