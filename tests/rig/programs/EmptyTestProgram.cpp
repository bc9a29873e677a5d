// A test program with the shared test main and no test at all, as an area whose tests were lost
// (a source left out of the build, a registration that never ran), for the rig's checks that its
// listing fails in the area's place and that a run of it, which runs no test, fails.
