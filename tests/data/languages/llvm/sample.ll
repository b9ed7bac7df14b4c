; A string table, a loop that sums an array and a small switch, written to exercise
; the LLVM IR words file. A comment keeps "quotes", @globals and %locals as they are.
source_filename = "sample.c"
target datalayout = "e-m:e-p270:32:32-p271:32:32-p272:64:64-i64:64-f80:128-n8:16:32:64-S128"
target triple = "x86_64-pc-linux-gnu"

%struct.point = type { i32, i32 }
%struct.buffer = type { ptr, i64, [16 x i8] }
%"class.std::vector" = type { ptr, ptr, ptr }

@.str = private unnamed_addr constant [14 x i8] c"sum is %lld\0A\00", align 1
@.str.1 = private unnamed_addr constant [22 x i8] c"; not a comment \22ok\22\00", align 1
@counter = dso_local global i32 0, align 4
@table = internal constant [4 x i16] [i16 1, i16 -2, i16 300, i16 4000], align 2
@origin = global %struct.point { i32 0, i32 0 }, align 4
@ratio = global double 1.500000e+00, align 8
@bits = global float 0x3FB99999A0000000, align 4
@"quoted name" = external global i8
@llvm.used = appending global [1 x ptr] [ptr @counter], section "llvm.metadata"

declare i32 @printf(ptr noundef, ...) #1
declare void @llvm.memcpy.p0.p0.i64(ptr noalias nocapture writeonly, ptr noalias nocapture readonly, i64, i1 immarg)

; Function Attrs: nounwind uwtable
define dso_local i64 @sum(ptr nocapture noundef readonly %values, i32 noundef %count) #0 {
entry:
  %cmp.not = icmp eq i32 %count, 0
  br i1 %cmp.not, label %exit, label %loop.preheader

loop.preheader:
  %wide = zext i32 %count to i64
  br label %loop

loop:
  %i = phi i64 [ 0, %loop.preheader ], [ %i.next, %loop ]
  %acc = phi i64 [ 0, %loop.preheader ], [ %acc.next, %loop ]
  %ptr = getelementptr inbounds i32, ptr %values, i64 %i
  %v = load i32, ptr %ptr, align 4, !tbaa !5
  %v.ext = sext i32 %v to i64
  %acc.next = add nsw i64 %acc, %v.ext
  %i.next = add nuw nsw i64 %i, 1
  %done = icmp eq i64 %i.next, %wide
  br i1 %done, label %exit, label %loop, !llvm.loop !9

exit:
  %result = phi i64 [ 0, %entry ], [ %acc.next, %loop ]
  ret i64 %result
}

define dso_local i32 @classify(i32 noundef %n) local_unnamed_addr #0 {
entry:
  switch i32 %n, label %default [
    i32 0, label %zero
    i32 1, label %one
    i32 -1, label %minus
  ]

zero:
  ret i32 100
one:
  ret i32 200
minus:
  ret i32 -300
default:
  %f = sitofp i32 %n to double
  %g = fmul fast double %f, 2.5e-3
  %h = fptosi double %g to i32
  %sel = select i1 true, i32 %h, i32 poison
  %fr = freeze i32 %sel
  ret i32 %fr
}

define i32 @main() #0 {
entry:
  %arr = alloca [4 x i32], align 16
  %p = alloca %struct.point, align 4
  call void @llvm.memcpy.p0.p0.i64(ptr align 16 %arr, ptr align 2 @table, i64 8, i1 false)
  %x = getelementptr inbounds %struct.point, ptr %p, i32 0, i32 0
  store i32 7, ptr %x, align 4
  %old = atomicrmw add ptr @counter, i32 1 seq_cst, align 4
  %pair = cmpxchg ptr @counter, i32 1, i32 2 acq_rel monotonic
  %vec = insertelement <4 x float> undef, float 1.0, i32 0
  %splat = shufflevector <4 x float> %vec, <4 x float> poison, <4 x i32> zeroinitializer
  %s = call i64 @sum(ptr noundef %arr, i32 noundef 4)
  %call = call i32 (ptr, ...) @printf(ptr noundef @.str, i64 noundef %s)
  %r = invoke i32 @classify(i32 3) to label %cont unwind label %lpad

cont:
  ret i32 0

lpad:
  %lp = landingpad { ptr, i32 } cleanup
  resume { ptr, i32 } %lp
}

attributes #0 = { nounwind uwtable "frame-pointer"="all" "target-cpu"="x86-64" }
attributes #1 = { "no-trapping-math"="true" }

!llvm.module.flags = !{!0, !1}
!llvm.ident = !{!2}

!0 = !{i32 1, !"wchar_size", i32 4}
!1 = !{i32 7, !"uwtable", i32 2}
!2 = !{!"clang version 17.0.0"}
!5 = !{!6, !6, i64 0}
!6 = !{!"int", !7, i64 0}
!7 = !{!"omnipotent char", !8, i64 0}
!8 = !{!"Simple C/C++ TBAA"}
!9 = distinct !{!9, !10}
!10 = !{!"llvm.loop.mustprogress"}
@unterminated = constant [3 x i8] c"abc
