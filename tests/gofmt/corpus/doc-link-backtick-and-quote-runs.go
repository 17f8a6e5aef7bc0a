package p

// The case the fuzzing found: link definitions, then a doc link to an import
// path and five backticks on a later line.
//
// [Def]: http://d
// [Othe/r]: http:/x
// Words [Othe/r] `````,
type Found struct{}

// Runs of 1 to 6 backticks and quotes before and after [Othe/r].
//
// Before ` [Othe/r] after `, `[Othe/r]`.
//
// Before `` [Othe/r] after ``, ``[Othe/r]``.
//
// Before ``` [Othe/r] after ```, ```[Othe/r]```.
//
// Before ```` [Othe/r] after ````, ````[Othe/r]````.
//
// Before ````` [Othe/r] after `````, `````[Othe/r]`````.
//
// Before `````` [Othe/r] after ``````, ``````[Othe/r]``````.
//
// Before ' [Othe/r] after ', '[Othe/r]'.
//
// Before '' [Othe/r] after '', ''[Othe/r]''.
//
// Before ''' [Othe/r] after ''', '''[Othe/r]'''.
//
// Before '''' [Othe/r] after '''', ''''[Othe/r]''''.
//
// Before ''''' [Othe/r] after ''''', '''''[Othe/r]'''''.
//
// Before '''''' [Othe/r] after '''''', ''''''[Othe/r]''''''.
//
// [Def]: http://d
type Doc struct{}

// Runs of 1 to 6 backticks and quotes before and after [*fmt.Stringer].
//
// Before ` [*fmt.Stringer] after `, `[*fmt.Stringer]`.
//
// Before `` [*fmt.Stringer] after ``, ``[*fmt.Stringer]``.
//
// Before ``` [*fmt.Stringer] after ```, ```[*fmt.Stringer]```.
//
// Before ```` [*fmt.Stringer] after ````, ````[*fmt.Stringer]````.
//
// Before ````` [*fmt.Stringer] after `````, `````[*fmt.Stringer]`````.
//
// Before `````` [*fmt.Stringer] after ``````, ``````[*fmt.Stringer]``````.
//
// Before ' [*fmt.Stringer] after ', '[*fmt.Stringer]'.
//
// Before '' [*fmt.Stringer] after '', ''[*fmt.Stringer]''.
//
// Before ''' [*fmt.Stringer] after ''', '''[*fmt.Stringer]'''.
//
// Before '''' [*fmt.Stringer] after '''', ''''[*fmt.Stringer]''''.
//
// Before ''''' [*fmt.Stringer] after ''''', '''''[*fmt.Stringer]'''''.
//
// Before '''''' [*fmt.Stringer] after '''''', ''''''[*fmt.Stringer]''''''.
//
// [Def]: http://d
type Std struct{}

// Runs of 1 to 6 backticks and quotes before and after [Def].
//
// Before ` [Def] after `, `[Def]`.
//
// Before `` [Def] after ``, ``[Def]``.
//
// Before ``` [Def] after ```, ```[Def]```.
//
// Before ```` [Def] after ````, ````[Def]````.
//
// Before ````` [Def] after `````, `````[Def]`````.
//
// Before `````` [Def] after ``````, ``````[Def]``````.
//
// Before ' [Def] after ', '[Def]'.
//
// Before '' [Def] after '', ''[Def]''.
//
// Before ''' [Def] after ''', '''[Def]'''.
//
// Before '''' [Def] after '''', ''''[Def]''''.
//
// Before ''''' [Def] after ''''', '''''[Def]'''''.
//
// Before '''''' [Def] after '''''', ''''''[Def]''''''.
//
// [Def]: http://d
type Def struct{}

// Runs of 1 to 6 backticks and quotes before and after [Other].
//
// Before ` [Other] after `, `[Other]`.
//
// Before `` [Other] after ``, ``[Other]``.
//
// Before ``` [Other] after ```, ```[Other]```.
//
// Before ```` [Other] after ````, ````[Other]````.
//
// Before ````` [Other] after `````, `````[Other]`````.
//
// Before `````` [Other] after ``````, ``````[Other]``````.
//
// Before ' [Other] after ', '[Other]'.
//
// Before '' [Other] after '', ''[Other]''.
//
// Before ''' [Other] after ''', '''[Other]'''.
//
// Before '''' [Other] after '''', ''''[Other]''''.
//
// Before ''''' [Other] after ''''', '''''[Other]'''''.
//
// Before '''''' [Other] after '''''', ''''''[Other]''''''.
//
// [Def]: http://d
type None struct{}

// Runs in the definitions' texts and after references to them:
//
// words [x `] and [` y] `,
//
// words [x ``] and [`` y] ``,
//
// words [x ```] and [``` y] ```,
//
// words [x ````] and [```` y] ````,
//
// words [x `````] and [````` y] `````,
//
// words [x ``````] and [`````` y] ``````,
//
// words [x '] and [' y] ',
//
// words [x ''] and ['' y] '',
//
// words [x '''] and [''' y] ''',
//
// words [x ''''] and ['''' y] '''',
//
// words [x '''''] and [''''' y] ''''',
//
// words [x ''''''] and ['''''' y] '''''',
//
// [x `]: http://x1
// [` y]: http://y1
// [x ``]: http://x2
// [`` y]: http://y2
// [x ```]: http://x3
// [``` y]: http://y3
// [x ````]: http://x4
// [```` y]: http://y4
// [x `````]: http://x5
// [````` y]: http://y5
// [x ``````]: http://x6
// [`````` y]: http://y6
// [x ']: http://x11
// [' y]: http://y11
// [x '']: http://x12
// ['' y]: http://y12
// [x ''']: http://x13
// [''' y]: http://y13
// [x '''']: http://x14
// ['''' y]: http://y14
// [x ''''']: http://x15
// [''''' y]: http://y15
// [x '''''']: http://x16
// ['''''' y]: http://y16
type InDefinitions struct{}
