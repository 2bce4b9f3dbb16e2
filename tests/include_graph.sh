#!/bin/sh
# The include graph the libraries keep: the draw screen reaches into the entry folder only for the
# dialogs it opens, the run screen into it only for the carry-over list, the validation dialog and
# the add of an entry with its copies (ride-ins), and the shared sheets know no screen. Show
# accounting stands below the screens: it knows none of their folders, and the Show Entry screen
# reaches into it only for the Fees & Payments tab it shows.   include_graph.sh SOURCE_DIR
src="${1:?source folder}/src"
status=0
for d in draw sheets accounts entry; do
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

accounts=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(entry|draw|run|roping|results|setup|config|reports|association|app)/' "$src/accounts")
if [ -n "$accounts" ]; then
  echo "src/accounts includes a screen folder:"
  echo "$accounts"
  status=1
fi

tab=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"accounts/' "$src" --include='*.h' --include='*.cpp' |
      grep -v "^$src/accounts/" | grep -vE "^$src/entry/[^:]*:[0-9]+:.*\"accounts/(frmShowEntryAccounts|frmShowEntryStalls)\.h\"")
if [ -n "$tab" ]; then
  echo "src/accounts is included beyond the Show Entry screen's Fees & Payments tab:"
  echo "$tab"
  status=1
fi

exit $status
