// Allocation failure inside the re-printer: every allocation of a run is
// made to fail in turn (this program replaces operator new), and each run
// must end with the re-printer's "out of memory" error or, when only one
// allocation failed, with the text of a run that had memory enough.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "gofmt/gofmt.h"
#include "support/support.h"

// The sanitizers bring an operator new of their own (replacing it fails
// there or does not link): the test is left out of those builds.

#ifndef APIKIT_SANITIZED

namespace {

// Allocations still to succeed before failures begin; -1: none fail.
std::atomic<long> allocationsLeft{-1};
// Whether the failures go on after the first (else only one fails).
std::atomic<bool> failuresPersist{false};
// Allocations made since counting began.
std::atomic<long> allocationsMade{0};

}  // namespace

void* operator new(std::size_t size) {
  allocationsMade++;
  long left = allocationsLeft.load();
  if (left == 0) {
    if (!failuresPersist) allocationsLeft = -1;
    throw std::bad_alloc();
  }
  if (left > 0) allocationsLeft--;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The replaced operator new takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace apikit::gofmt {
namespace {

// Comments, a doc comment to rewrite, build lines, an import path to
// requote, aligned fields and values, a function literal: most of what
// allocates while parsing and printing.
const char* const printable = R"(//go:build linux
// +build linux

// Package p is
//   a test.
package p

import (
	"fmt"
	`os`
)

type T struct {
	A int `json:"a"` // a
	Bee string
}

var (
	x = map[string]int{"a": 1, "bb": 2}
	y = func() int { return len(os.Args) }
)

func f(a, b int) (int, error) {
	switch {
	case a > b: /* more */
		return a, fmt.Errorf("%d", b)
	}
	for i := range x {
		_ = i
	}
	return b, nil
}
)";

// Text the parser refuses: the error message is built with allocations too.
const char* const unparsable = "package p\n\nfunc f() {\n\tx := \n}\n";

// Runs format() with the allocations from the k-th on failing (or only
// the k-th), and counts what a run without failures makes.
Result formatFailingAt(const char* src, long k, bool persist) {
  failuresPersist = persist;
  allocationsLeft = k;
  Result r = format(src);
  allocationsLeft = -1;
  return r;
}

long allocationsOf(const char* src) {
  allocationsMade = 0;
  format(src);
  return allocationsMade.load();
}

TEST(GoAllocationFailure, EveryAllocationOfARun) {
  for (const char* src : {printable, unparsable}) {
    Result want = format(src);
    ASSERT_EQ(want.failure, src == printable ? Failure::none : Failure::parse) << want.message;
    long n = allocationsOf(src);
    ASSERT_GT(n, 20) << "operator new is not the replaced one";
    for (long k = 0; k < n; k++) {
      Result got = formatFailingAt(src, k, true);
      ASSERT_EQ(got.failure, Failure::print) << "allocation " << k << " of " << n;
      ASSERT_EQ(got.message, "out of memory") << "allocation " << k;
      ASSERT_TRUE(got.output.empty()) << "allocation " << k;
      // One failure alone: the run is made again and gives the same answer.
      Result again = formatFailingAt(src, k, false);
      ASSERT_EQ(again.failure, want.failure) << "allocation " << k << ": " << again.message;
      ASSERT_EQ(again.message, want.message) << "allocation " << k;
      ASSERT_EQ(again.output, want.output) << "allocation " << k;
    }
  }
}

}  // namespace
}  // namespace apikit::gofmt

#else

TEST(GoAllocationFailure, EveryAllocationOfARun) {
  GTEST_SKIP() << "the sanitizers keep operator new for themselves";
}

#endif
