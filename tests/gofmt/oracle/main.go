// Reference printer for tests: Go text on stdin, printed with the standard
// library's go/printer (tab indentation, spaces for alignment, tab width 8).
//
// With -batch, reads file paths (one per line) on stdin and writes one record
// per file: "<path>\t<status>\t<length>\n" followed by <length> bytes, the
// printed text (status 0), the parse error (status 1), or the print error
// (status 3).
//
// With -serve, reads sources as "<length>\n" followed by <length> bytes and
// answers each at once with "<status>\t<length>\n" and the text, as -batch.
package main

import (
	"bufio"
	"bytes"
	"fmt"
	"go/parser"
	"go/printer"
	"go/token"
	"io"
	"os"
)

func format(src []byte) (int, []byte) {
	fset := token.NewFileSet()
	file, err := parser.ParseFile(fset, "", src, parser.ParseComments)
	if err != nil {
		return 1, []byte(err.Error())
	}
	var out bytes.Buffer
	cfg := printer.Config{Mode: printer.TabIndent | printer.UseSpaces, Tabwidth: 8}
	if err := cfg.Fprint(&out, fset, file); err != nil {
		return 3, []byte(err.Error())
	}
	return 0, out.Bytes()
}

func batch() {
	in := bufio.NewScanner(os.Stdin)
	out := bufio.NewWriter(os.Stdout)
	defer out.Flush()
	for in.Scan() {
		path := in.Text()
		if path == "" {
			continue
		}
		src, err := os.ReadFile(path)
		status, text := 2, []byte(fmt.Sprint(err))
		if err == nil {
			status, text = format(src)
		}
		fmt.Fprintf(out, "%s\t%d\t%d\n", path, status, len(text))
		out.Write(text)
	}
}

func serve() {
	in := bufio.NewReader(os.Stdin)
	out := bufio.NewWriter(os.Stdout)
	for {
		var n int
		if _, err := fmt.Fscanf(in, "%d\n", &n); err != nil {
			return
		}
		src := make([]byte, n)
		if _, err := io.ReadFull(in, src); err != nil {
			return
		}
		status, text := format(src)
		fmt.Fprintf(out, "%d\t%d\n", status, len(text))
		out.Write(text)
		out.Flush()
	}
}

func main() {
	if len(os.Args) > 1 && os.Args[1] == "-batch" {
		batch()
		return
	}
	if len(os.Args) > 1 && os.Args[1] == "-serve" {
		serve()
		return
	}
	src, err := io.ReadAll(os.Stdin)
	if err != nil {
		fmt.Fprintln(os.Stderr, err)
		os.Exit(2)
	}
	status, text := format(src)
	if status != 0 {
		fmt.Fprintln(os.Stderr, string(text))
		os.Exit(status)
	}
	os.Stdout.Write(text)
}
