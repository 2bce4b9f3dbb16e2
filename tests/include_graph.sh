#!/bin/sh
# The include graph the libraries keep: the draw screen reaches into the entry folder only for the
# dialogs it opens, the run screen into it only for the carry-over list, the validation dialog and
# the add of an entry with its copies (ride-ins), and the shared sheets know no screen.   include_graph.sh SOURCE_DIR
src="${1:?source folder}/src"
status=0
for d in draw sheets; do
  [ -d "$src/$d" ] || { echo "no folder $src/$d"; exit 1; }
done

draw=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"entry/' "$src/draw" |
       grep -vE '"entry/(dlgValidateUpdate|dlgValidateUpdateLogic|dlgCarryOverList|dlgCarryOverListLogic)\.h"')
if [ -n "$draw" ]; then
  echo "src/draw includes src/entry beyond the validation and carry-over list dialogs:"
  echo "$draw"
  status=1
fi

run=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw)/' "$src/run" 2>/dev/null |
       grep -vE '"entry/(dlgBackNo|dlgCarryOverList|dlgCarryOverListLogic|dlgValidateUpdate|EntryAdd)\.h"')
if [ -n "$run" ]; then
  echo "src/run includes src/entry or src/draw beyond the back-number, carry-over list and validation dialogs and the entry add:"
  echo "$run"
  status=1
fi

sheets=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw|setup|members|app)/' "$src/sheets")
if [ -n "$sheets" ]; then
  echo "src/sheets includes a screen folder:"
  echo "$sheets"
  status=1
fi

exit $status
