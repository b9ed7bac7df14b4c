! Heat diffusion on a rod: a sample for the Fortran words file.
! Free-form source; the fixed-form routine at the end uses column-1 comments.
#define NPOINTS 64
module diffusion
  use, intrinsic :: iso_c_binding, only: c_double, c_int
  implicit none
  private
  public :: rod_t, step, total_heat

  integer, parameter :: dp = kind(1.0d0)
  real(dp), parameter :: alpha = 1.5e-3_dp, dx = 0.01_dp
  character(len=*), parameter :: banner = 'Rod model: "explicit" scheme! (not a comment)'
  character(len=*), parameter :: quoted = "It's a ""quoted"" word"
  logical, parameter :: verbose = .false.

  type :: rod_t
     real(dp), allocatable :: temp(:)
     integer :: steps = 0
   contains
     procedure :: reset => rod_reset
  end type rod_t

  interface total_heat
     module procedure total_heat_rod
  end interface total_heat

contains

  subroutine rod_reset(self, n)
    class(rod_t), intent(inout) :: self
    integer, intent(in) :: n
    if (allocated(self%temp)) deallocate(self%temp)
    allocate(self%temp(n))
    self%temp = 0.0_dp
    self%temp(n/2) = 100.0_dp   ! a hot spot in the middle
    self%steps = 0
  end subroutine rod_reset

  pure function total_heat_rod(rod) result(q)
    type(rod_t), intent(in) :: rod
    real(dp) :: q
    q = sum(rod%temp) * dx
  end function total_heat_rod

  elemental real(dp) function clamp(x, lo, hi)
    real(dp), intent(in) :: x, lo, hi
    clamp = max(lo, min(hi, x))
  end function clamp

  subroutine step(rod, dt, ierr)
    type(rod_t), intent(inout) :: rod
    real(dp), intent(in) :: dt
    integer, intent(out), optional :: ierr
    real(dp), allocatable :: next(:)
    integer :: i, n
    n = size(rod%temp)
    if (dt * alpha / dx**2 > 0.5_dp) then
       if (present(ierr)) ierr = 1
       return
    else if (n < 3) then
       error stop 'rod too short'
    end if
    allocate(next(n))
    next(1) = rod%temp(1); next(n) = rod%temp(n)
    do concurrent (i = 2:n-1)
       next(i) = rod%temp(i) + alpha * dt / dx**2 * &
                 (rod%temp(i-1) - 2.0_dp*rod%temp(i) + rod%temp(i+1))
    end do
    where (next < 0.0_dp) next = 0.0_dp
    rod%temp = clamp(next, 0.0_dp, 1.0e3_dp)
    rod%steps = rod%steps + 1
    if (present(ierr)) ierr = 0
  end subroutine step

end module diffusion

program heat
  use diffusion
  implicit none
  type(rod_t) :: rod
  integer :: k, ierr, unit
  double precision :: t
  complex :: z = (1.0, -2.0)
  real :: counts(3) = [1.0, 2.5E+2, .5]

  call rod%reset(NPOINTS)
  t = 0.0d0
  select case (size(rod%temp))
  case (:10)
     print *, 'short rod'
  case default
     print '(A, I0)', 'points: ', size(rod%temp)
  end select

  do k = 1, 100
     call step(rod, 0.01d0, ierr)
     if (ierr /= 0) exit
     if (mod(k, 25) == 0 .and. .not. verbose) then
        write (*, '(A,I4,A,F10.4)') 'step', k, ' heat=', total_heat(rod)
     end if
     t = t + 0.01d0
  end do

  open (newunit=unit, file='rod.dat', status='replace', action='write')
  write (unit, *) rod%temp
  close (unit)
  print *, z, counts, t, .true.
  if (t .gt. 0.5d0 .or. k .eq. 100) print *, "done! (really)"
end program heat

! Fixed-form style comment lines start in column one with C, c or *:
C     This line is a comment in fixed-form source.
c     So is this one,
*     and this one.
      SUBROUTINE OLDSUM(N, X, S)
      INTEGER N, I
      REAL X(N), S
      S = 0.0
      IF (N.LE.0) RETURN
      DO 10 I = 1, N
         S = S + X(I)
   10 CONTINUE
      RETURN
      END
