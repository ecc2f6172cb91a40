// Writes the workbook that the .xlsx reader's tests read: the writer's constant-memory mode
// puts every text inline, so the workbook has no shared-strings part. A program of its own
// because the writer and the archive library of the reader carry the same zip symbols.
#include <xlsxwriter.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(argv[1], &options);
    if (!book)
        return 1;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Preço Médio");
    const char *headers[] = {"Código", "Nome com \"aspas\"", "Valor", "Ativo"};
    for (lxw_col_t c = 0; c < 4; ++c)
        worksheet_write_string(sheet, 0, c, headers[c], nullptr);
    worksheet_write_number(sheet, 1, 0, 1, nullptr);
    worksheet_write_string(sheet, 1, 1, "Ana\\Maria\nsegunda linha", nullptr);
    worksheet_write_number(sheet, 1, 2, 1234567.891, nullptr);
    worksheet_write_boolean(sheet, 1, 3, 1, nullptr);
    worksheet_write_number(sheet, 2, 0, 2, nullptr);
    worksheet_write_string(sheet, 2, 1, "Zoë", nullptr);
    worksheet_write_number(sheet, 2, 2, -2.5e-7, nullptr);
    worksheet_write_boolean(sheet, 2, 3, 0, nullptr);
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
