#pragma once

namespace test {

/// For a test that lets a port go and takes it again: nobody else can take the port meanwhile in
/// a network of the test's own. Outside one, this runs the current test again in a new network
/// namespace with loopback up, checks that it passed and returns false, and the caller returns
/// at once. In the inner run, or where no namespace can be made, it returns true.
bool inOwnNetwork();

}  // namespace test
