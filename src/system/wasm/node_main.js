// Follows the module's factory (emcc --extern-post-js): when Node starts this file as its script
// (node kat.js ARGUMENTS...), the program runs once, as a process. A page loads the same file and
// runs the factory itself, once for each run of the program.
if (typeof module == 'object' && typeof require == 'function' && require.main === module) {
  createKat();
}
